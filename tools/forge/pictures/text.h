// Lettering for the pictures: FreeType renders each glyph of a Debian font into an anti-aliased
// coverage mask, which the lettering generators then colour, blur into glows and compose.
#pragma once
#include <filesystem>
#include <string_view>

#include "tools/forge/pictures/image.h"

// Looks for a font file by name (such as "LiberationSerif-Regular.ttf") under /usr/share/fonts;
// empty when it is not installed.
std::filesystem::path FindFontFile(std::string_view fileName);

class GlyphRasteriser {
 public:
  explicit GlyphRasteriser(std::string_view fontFileName);
  ~GlyphRasteriser();
  GlyphRasteriser(const GlyphRasteriser&) = delete;
  GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

  bool ok() const { return face != nullptr; }
  // Advance width of UTF-8 text at a pixel size, with `tracking` extra pixels after each letter
  // but the last.
  float Measure(std::string_view text, int pixelSize, float tracking = 0);
  // Height of a capital letter above the baseline, for centring lines of capitals and digits.
  float CapHeight(int pixelSize);
  // Draws the text into the mask (keeping the larger coverage where glyphs meet), pen starting at
  // x with the baseline at row `baseline`.
  void Draw(Field& mask, std::string_view text, int pixelSize, float x, float baseline, float tracking = 0);
  // Draws one line centred horizontally on cx, with capitals centred vertically on cy.
  void DrawCentred(Field& mask, std::string_view text, int pixelSize, float cx, float cy, float tracking = 0);

 private:
  void* library = nullptr;  // FT_Library
  void* face = nullptr;     // FT_Face
};
