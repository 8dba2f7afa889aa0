// OutlineFont: 3D text from a TrueType font, one display list per 8-bit character code.
//
// Each of the 256 lists draws its glyph as filled polygons in an em square one unit high, the
// face at z = 0 facing +z, extruded by the font's depth toward −z with side walls, and ends by
// translating the drawing position along +x by the glyph's advance, so a string is one
// glCallLists. Codes are read as Windows-1252 text. The lists live for the whole run.
#pragma once
#include <cstdint>

#include "base/gl.h"
#include "render/outline_font_glyphs.h"

// Font weights on the Windows scale (FW_BOLD, FW_HEAVY).
inline constexpr int FontWeightBold = 700;
inline constexpr int FontWeightHeavy = 900;

class OutlineFont {
 public:
  // Builds the 256 lists from the installed font closest to `face` at a Windows weight, extruded
  // `extrusion` em units deep. Needs a current rendering context. When no font can be had it
  // says so on stderr and the lists stay empty (a string then draws nothing and does not move).
  OutlineFont(const char* face, int weight, uint8_t italic, double extrusion);
  // The same lists from glyphs built beforehand (possibly on another thread).
  explicit OutlineFont(const OutlineFontGlyphs& glyphs);
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

  // Draws a zero-terminated string from the local origin on its baseline, turned half round
  // about y: the text runs toward −x with its face toward −z, so a camera looking along +z reads
  // it left to right. Leaves the matrix and the list base as they were.
  void draw(const char* text) const;
  // A soft additive halo: sixteen copies in dark grey on a circle of radius 1/24, drawn over
  // everything. Leaves blending off, lighting on, depth function GL_LEQUAL and colour white.
  void drawGlow(const char* text) const;

  GLuint listBase = 0;                  // list listBase + c draws character code c
  GlyphMetricsFloat glyphMetrics[256];  // kept beside the lists; drawing never reads them
  // What each list leaves besides its pixels and its move: the normal of its last vertex, which
  // OpenGL keeps as the current normal (none for a glyph without polygons). In a frame whose
  // pixels nothing reads (FramePixelsWanted cleared) draw leaves just that, without the lists.
  bool hasLastNormal[256] = {};
  float lastNormal[256][3] = {};
};
