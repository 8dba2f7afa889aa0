#include "render/outline_font.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/frame_pixels.h"

namespace {

// One glyph's list body: its polygons, then the move to the next glyph. Every vertex carries its
// polygon's normal; the normal is set where it changes (and first in each block, so nothing is
// left to the state the list runs in): a whole face shares one, each side wall its own. Recording
// in the list is per call, and this halves the calls.
void CompileGlyph(const GlyphSolid& solid, double advance) {
  auto emit = [](GLenum mode, const std::vector<SolidVertex>& vertices) {
    if (vertices.empty()) return;
    glBegin(mode);
    const SolidVertex* previous = nullptr;
    for (const SolidVertex& v : vertices) {
      if (!previous || v.nx != previous->nx || v.ny != previous->ny || v.nz != previous->nz)
        glNormal3f(v.nx, v.ny, v.nz);
      glVertex3f(v.x, v.y, v.z);
      previous = &v;
    }
    glEnd();
  };
  emit(GL_TRIANGLES, solid.triangles);
  emit(GL_QUADS, solid.quads);
  glTranslated(advance, 0, 0);
}

}  // namespace

OutlineFont::OutlineFont(const char* face, int weight, uint8_t italic, double extrusion)
    : OutlineFont(BuildOutlineFontGlyphs(face, weight, italic, extrusion)) {}

OutlineFont::OutlineFont(const OutlineFontGlyphs& glyphs) {
  listBase = glGenLists(256);
  if (!glyphs.problem.empty()) {
    std::fprintf(stderr, "OutlineFont \"%s\": %s; its text will not be drawn\n", glyphs.face.c_str(),
                 glyphs.problem.c_str());
    for (int code = 0; code < 256; ++code) {
      glNewList(listBase + code, GL_COMPILE);
      glEndList();
    }
    return;
  }
  for (int code = 0; code < 256; ++code) {
    glyphMetrics[code] = glyphs.metrics[code];
    glNewList(listBase + code, GL_COMPILE);
    CompileGlyph(glyphs.solids[code], glyphs.advances[code]);
    glEndList();
    const GlyphSolid& solid = glyphs.solids[code];
    const std::vector<SolidVertex>& last = solid.quads.empty() ? solid.triangles : solid.quads;
    if (last.empty()) continue;
    hasLastNormal[code] = true;
    lastNormal[code][0] = last.back().nx;
    lastNormal[code][1] = last.back().ny;
    lastNormal[code][2] = last.back().nz;
  }
}

void OutlineFont::draw(const char* text) const {
  if (!FramePixelsWanted) {
    // An empty primitive where the glyphs would draw, so that a capture's pixel tracking sees a
    // draw, then the last drawn glyph's normal.
    glBegin(GL_TRIANGLES);
    glEnd();
    const float* normal = nullptr;
    for (const char* c = text; c && *c; ++c)
      if (hasLastNormal[static_cast<uint8_t>(*c)]) normal = lastNormal[static_cast<uint8_t>(*c)];
    if (normal) glNormal3f(normal[0], normal[1], normal[2]);
    return;
  }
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
