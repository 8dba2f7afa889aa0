// What an OutlineFont's 256 display lists are made of, built without a rendering context: the
// font found and opened, every glyph flattened, filled and extruded. The show builds it on a
// second thread while its own thread creates the context and uploads pictures. The flattened and
// filled glyphs do not depend on the depth, so two fonts that resolve to one font file can share
// them and differ only in the extrusion.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "render/glyph_solid.h"

// Per-glyph measures in em units, in the shape Windows hands them out with its outline lists.
struct GlyphMetricsFloat {
  float blackBoxX = 0, blackBoxY = 0;  // size of the smallest box around the ink
  float originX = 0, originY = 0;      // that box's upper-left corner
  float cellIncX = 0, cellIncY = 0;    // pen movement to the next glyph
  bool operator==(const GlyphMetricsFloat&) const = default;
};

struct OutlineFontGlyphs {
  std::string face;     // the family asked for, to name it in a message
  std::string problem;  // why no font could be had; empty when the glyphs below are real
  std::array<GlyphSolid, 256> solids;           // by 8-bit character code (Windows-1252)
  std::array<double, 256> advances{};           // em units along +x
  std::array<GlyphMetricsFloat, 256> metrics{};
};

// A font's 256 glyphs flattened and filled, before extrusion.
struct OutlineFontShapes {
  std::string face;         // the family asked for
  std::string problem;      // as in OutlineFontGlyphs
  platform::FontFile file;  // what the family resolved to; the shapes depend on nothing else
  std::array<platform::GlyphOutline, 256> outlines;           // by 8-bit character code
  std::array<std::vector<platform::OutlinePoint>, 256> fills;  // TessellateGlyph of each outline
};

// Finds the installed font closest to `face` at a Windows weight and flattens and fills all 256
// glyphs. Safe to call on any thread.
OutlineFontShapes LoadOutlineFontShapes(const char* face, int weight, uint8_t italic);
// The same for a font already found: what LoadOutlineFontShapes gives once the family has
// resolved to `file`.
OutlineFontShapes LoadOutlineFontShapes(const char* face, const platform::FontFile& file);

// The glyphs extruded `extrusion` em units deep. Safe to call on any thread.
OutlineFontGlyphs ExtrudeOutlineFont(const OutlineFontShapes& shapes, double extrusion);

// Both steps: LoadOutlineFontShapes, then ExtrudeOutlineFont.
OutlineFontGlyphs BuildOutlineFontGlyphs(const char* face, int weight, uint8_t italic, double extrusion);
