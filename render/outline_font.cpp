#include "render/outline_font.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/font_outline.h"
#include "render/code_page.h"
#include "render/glyph_solid.h"

namespace {

using platform::GlyphOutline;
using platform::OutlinePoint;

// One glyph's list body: its polygons, then the move to the next glyph.
void CompileGlyph(const GlyphOutline& glyph, double depth) {
  const GlyphSolid solid = ExtrudeGlyph(glyph, depth);
  auto emit = [](GLenum mode, const std::vector<SolidVertex>& vertices) {
    if (vertices.empty()) return;
    glBegin(mode);
    for (const SolidVertex& v : vertices) {
      glNormal3d(v.nx, v.ny, v.nz);
      glVertex3d(v.x, v.y, v.z);
    }
    glEnd();
  };
  emit(GL_TRIANGLES, solid.triangles);
  emit(GL_QUADS, solid.quads);
  glTranslated(glyph.advance, 0, 0);
}

GlyphMetricsFloat MeasureGlyph(const GlyphOutline& glyph) {
  GlyphMetricsFloat m;
  m.cellIncX = static_cast<float>(glyph.advance);
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const auto& contour : glyph.contours)
    for (const OutlinePoint& p : contour) {
      if (!any || p.x < minX) minX = p.x;
      if (!any || p.x > maxX) maxX = p.x;
      if (!any || p.y < minY) minY = p.y;
      if (!any || p.y > maxY) maxY = p.y;
      any = true;
    }
  m.blackBoxX = static_cast<float>(maxX - minX);
  m.blackBoxY = static_cast<float>(maxY - minY);
  m.originX = static_cast<float>(minX);
  m.originY = static_cast<float>(maxY);
  return m;
}

}  // namespace

OutlineFont::OutlineFont(const char* face, int weight, uint8_t italic, double extrusion) {
  listBase = glGenLists(256);
  platform::FontFile file;
  platform::OutlineFace font;
  std::string error;
  if (!platform::FindFont(face, weight, italic != 0, &file))
    error = "no installed font matches";
  else
    font.Open(file, &error);
  if (!font.IsOpen()) {
    std::fprintf(stderr, "OutlineFont \"%s\": %s; its text will not be drawn\n", face,
                 error.c_str());
    for (int code = 0; code < 256; ++code) {
      glNewList(listBase + code, GL_COMPILE);
      glEndList();
    }
    return;
  }
  // The finest approximation: curves kept within one design unit of the drawn outline.
  const double tolerance = 1.0 / font.UnitsPerEm();
  // The extrusion reaches OpenGL as a float, as the depth was always given.
  const double depth = static_cast<float>(extrusion);
  for (int code = 0; code < 256; ++code) {
    GlyphOutline glyph;
    font.LoadGlyph(Windows1252ToUnicode(static_cast<uint8_t>(code)), tolerance, &glyph);
    glyphMetrics[code] = MeasureGlyph(glyph);
    glNewList(listBase + code, GL_COMPILE);
    CompileGlyph(glyph, depth);
    glEndList();
  }
}

void OutlineFont::draw(const char* text) const {
  glPushMatrix();
  glRotated(180, 0, 1, 0);
  glPushAttrib(GL_LIST_BIT);
  glListBase(listBase);
  if (text) glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
  glPopMatrix();
}

void OutlineFont::drawGlow(const char* text) const {
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDepthFunc(GL_ALWAYS);
  glDisable(GL_LIGHTING);
  glColor3d(0.1, 0.1, 0.1);
  for (int i = 0; i < 16; ++i) {
    const double a = i * 0.39269908169872414;  // π/8
    glPushMatrix();
    glTranslated(std::sin(a) * 0.041666666666666664, std::cos(a) * 0.041666666666666664, 0);  // 1/24
    draw(text);
    glPopMatrix();
  }
  glColor3d(1, 1, 1);
  glEnable(GL_LIGHTING);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
}
