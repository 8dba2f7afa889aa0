/*
 * Prepares a font in two steps: first each code's outline and filling, then its metrics and its
 * solid at one depth. A failure travels as text in `problem`, which the first step sets and the
 * second copies before returning early, so an empty string is what marks success.
 */
#include "render/outline_font_glyphs.h"

#include "base/code_page.h"
#include "platform/font_outline.h"

namespace {

using platform::GlyphOutline;
using platform::OutlinePoint;

GlyphMetricsFloat MeasureGlyph(const GlyphOutline& glyph) {
  GlyphMetricsFloat m;
  m.cellIncX = static_cast<float>(glyph.advance);
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const auto& contour : glyph.contours)
    for (const OutlinePoint& p : contour) {
      // The first point sets all four bounds, so the box need not include the origin: x from 0.1
      // to 0.6 gives width 0.5, not 0.6. Without points the box stays zero, while the advance is
      // kept.
      if (!any || p.x < minX) minX = p.x;
      if (!any || p.x > maxX) maxX = p.x;
      if (!any || p.y < minY) minY = p.y;
      if (!any || p.y > maxY) maxY = p.y;
      any = true;
    }
  m.blackBoxX = static_cast<float>(maxX - minX);
  m.blackBoxY = static_cast<float>(maxY - minY);
  m.originX = static_cast<float>(minX);
  // y grows upward, so the upper-left corner takes the largest y.
  m.originY = static_cast<float>(maxY);
  return m;
}

}  // namespace

OutlineFontShapes LoadOutlineFontShapes(const char* face, int weight, uint8_t italic) {
  platform::FontFile file;
  if (!platform::FindFont(face, weight, italic != 0, &file)) {
    OutlineFontShapes shapes;
    shapes.face = face;
    shapes.problem = "no installed font matches";
    return shapes;
  }
  return LoadOutlineFontShapes(face, file);
}

OutlineFontShapes LoadOutlineFontShapes(const char* face, const platform::FontFile& file) {
  OutlineFontShapes shapes;
  shapes.face = face;
  shapes.file = file;
  platform::OutlineFace font;
  if (!font.Open(file, &shapes.problem)) {
    // Later steps read an empty problem as success, so a failed Open without a message must be
    // given one.
    if (shapes.problem.empty()) shapes.problem = "the font could not be opened";
    return shapes;
  }
  // Text left by a successful Open would otherwise make ExtrudeOutlineFont return no glyphs.
  shapes.problem.clear();
  // The finest approximation: curves kept within one design unit of the drawn outline.
  const double tolerance = 1.0 / font.UnitsPerEm();
  for (int code = 0; code < 256; ++code) {
    font.LoadGlyph(Windows1252ToUnicode(static_cast<uint8_t>(code)), tolerance, &shapes.outlines[code]);
    shapes.fills[code] = TessellateGlyph(shapes.outlines[code]);
  }
  return shapes;
}

OutlineFontGlyphs ExtrudeOutlineFont(const OutlineFontShapes& shapes, double extrusion) {
  OutlineFontGlyphs glyphs;
  glyphs.face = shapes.face;
  glyphs.problem = shapes.problem;
  if (!glyphs.problem.empty()) return glyphs;
  // The extrusion reaches OpenGL as a float, as the depth was always given.
  const double depth = static_cast<float>(extrusion);
  for (int code = 0; code < 256; ++code) {
    const GlyphOutline& glyph = shapes.outlines[code];
    glyphs.metrics[code] = MeasureGlyph(glyph);
    glyphs.advances[code] = glyph.advance;
    glyphs.solids[code] = ExtrudeGlyph(glyph, shapes.fills[code], depth);
  }
  return glyphs;
}

OutlineFontGlyphs BuildOutlineFontGlyphs(const char* face, int weight, uint8_t italic, double extrusion) {
  return ExtrudeOutlineFont(LoadOutlineFontShapes(face, weight, italic), extrusion);
}
