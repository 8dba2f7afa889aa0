/*
 * Finds an installed font, opens it through FreeType and adds the coverage of UTF-8 text to a
 * Field. If construction fails the face stays null; measuring then gives 0 and drawing does
 * nothing, so callers test ok() to notice. Measuring and drawing share one face and its glyph
 * slot, so each call sets the pixel size again and calls on one object must not overlap.
 */
#include "tools/forge/pictures/text.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {
// Next code point of a UTF-8 string (1- to 3-byte sequences; anything else reads as '?').
char32_t NextCodePoint(std::string_view text, size_t& i) {
  // Needs i < text.size(). At least one byte is consumed per call, so the callers' loops end even
  // when they skip a glyph.
  const unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
  char32_t code = extra == 2 ? lead & 0x0f : lead & 0x1f;
  if (extra == 0) return U'?';
  // For the bytes C3 A9, 0x03 << 6 | 0x29 gives 0xE9. The bounds test ends a sequence cut off by
  // the end of the text.
  for (; extra > 0 && i < text.size(); --extra) code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
  return code;
}

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }
}  // namespace

std::filesystem::path FindFontFile(std::string_view fileName) {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().filename() == fileName) return it->path();
  }
  return {};
}

GlyphRasteriser::GlyphRasteriser(std::string_view fontFileName) {
  const std::filesystem::path path = FindFontFile(fontFileName);
  if (path.empty()) {
    std::fprintf(stderr, "pictures: font %.*s not found under /usr/share/fonts\n", int(fontFileName.size()),
                 fontFileName.data());
    return;
  }
  FT_Library ft = nullptr;
  if (FT_Init_FreeType(&ft) != 0) return;
  // Stored before the face is opened, so the destructor releases it even if that fails.
  library = ft;
  FT_Face loaded = nullptr;
  if (FT_New_Face(ft, path.c_str(), 0, &loaded) != 0) {
    std::fprintf(stderr, "pictures: FreeType cannot open %s\n", path.c_str());
    return;
  }
  face = loaded;
}

GlyphRasteriser::~GlyphRasteriser() {
  // The face goes first: closing the library also destroys its faces.
  if (face) FT_Done_Face(Face(face));
  if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}

float GlyphRasteriser::Measure(std::string_view text, int pixelSize, float tracking) {
  if (!face) return 0;
  FT_Set_Pixel_Sizes(Face(face), 0, FT_UInt(pixelSize));
  float width = 0;
  int letters = 0;
  for (size_t i = 0; i < text.size();) {
    if (FT_Load_Char(Face(face), NextCodePoint(text, i), FT_LOAD_DEFAULT) != 0) continue;
    // Advances are in 1/64 pixel: 640 means 10 pixels.
    width += Face(face)->glyph->advance.x / 64.0f;
    ++letters;
  }
  return width + tracking * std::max(0, letters - 1);
}

float GlyphRasteriser::CapHeight(int pixelSize) {
  if (!face) return 0;
  FT_Set_Pixel_Sizes(Face(face), 0, FT_UInt(pixelSize));
  if (FT_Load_Char(Face(face), 'H', FT_LOAD_DEFAULT) != 0) return pixelSize * 0.7f;
  return Face(face)->glyph->metrics.horiBearingY / 64.0f;
}

void GlyphRasteriser::Draw(Field& mask, std::string_view text, int pixelSize, float x, float baseline, float tracking) {
  if (!face) return;
  FT_Set_Pixel_Sizes(Face(face), 0, FT_UInt(pixelSize));
  float pen = x;
  for (size_t i = 0; i < text.size();) {
    if (FT_Load_Char(Face(face), NextCodePoint(text, i), FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot glyph = Face(face)->glyph;
    const FT_Bitmap& bitmap = glyph->bitmap;
    // The pen stays fractional and is rounded per glyph, so rounding errors don't add up along the
    // line.
    const int left = int(std::lround(pen)) + glyph->bitmap_left;
    // bitmap_top counts upwards from the baseline while mask rows count downwards, hence the
    // subtraction.
    const int top = int(std::lround(baseline)) - glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int mx = left + int(column), my = top + int(row);
        if (mx < 0 || my < 0 || mx >= mask.width || my >= mask.height) continue;
        const float coverage = bitmap.buffer[row * bitmap.pitch + column] / 255.0f;
        mask.at(mx, my) = std::max(mask.at(mx, my), coverage);
      }
    }
    pen += glyph->advance.x / 64.0f + tracking;
  }
}

void GlyphRasteriser::DrawCentred(Field& mask, std::string_view text, int pixelSize, float cx, float cy,
                                  float tracking) {
  // With cy = 100 and capitals 20 high, the baseline lands at 110 and the capitals span 90 to 110.
  const float width = Measure(text, pixelSize, tracking);
  Draw(mask, text, pixelSize, cx - width / 2, cy + CapHeight(pixelSize) / 2, tracking);
}
