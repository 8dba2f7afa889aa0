// What an OutlineFont's 256 display lists are made of, built without a rendering context: the
// font found and opened, every glyph flattened, filled and extruded. The show builds it on a
// second thread while its own thread creates the context and uploads pictures.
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
};

struct OutlineFontGlyphs {
  std::string face;     // the family asked for, to name it in a message
  std::string problem;  // why no font could be had; empty when the glyphs below are real
  std::array<GlyphSolid, 256> solids;           // by 8-bit character code (Windows-1252)
  std::array<double, 256> advances{};           // em units along +x
  std::array<GlyphMetricsFloat, 256> metrics{};
};

// Finds the installed font closest to `face` at a Windows weight and builds all 256 glyphs,
// extruded `extrusion` em units deep. Safe to call on any thread.
OutlineFontGlyphs BuildOutlineFontGlyphs(const char* face, int weight, uint8_t italic, double extrusion);
