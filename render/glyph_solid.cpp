/*
 * Turns a glyph's outline into triangles, then into a slab. TessellateGlyph feeds the contours to
 * the GLU tessellator, whose callbacks append to a local sink, and then gives the resulting
 * triangles one winding. ExtrudeGlyph uses those triangles for the front face, repeats them at
 * −depth for the back and raises a wall on each outline segment of non-zero length.
 */
#include "render/glyph_solid.h"

#include <array>
#include <cmath>
#include <deque>

#include "base/gl.h"

namespace {

using Point = platform::OutlinePoint;

// What the tessellator's callbacks write into.
struct TessSink {
  std::vector<Point> triangles;
  std::deque<std::array<GLdouble, 3>> combined;  // points made at crossings; a deque keeps their
                                                 // addresses stable while the tessellator holds them
  bool failed = false;
};

// Receives the pointer passed as gluTessVertex's last argument, or one that Combine returned; z is
// dropped because the outline is flat.
void Vertex(void* vertex, void* sink) {
  const auto* p = static_cast<const GLdouble*>(vertex);
  static_cast<TessSink*>(sink)->triangles.push_back({p[0], p[1]});
}

// Runs where edges cross or points merge. The tessellator hands the returned pointer to Vertex
// later, so the point needs storage that lasts until the polygon ends.
void Combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* sink) {
  auto& s = *static_cast<TessSink*>(sink);
  s.combined.push_back({coords[0], coords[1], coords[2]});
  *out = s.combined.back().data();
}

// Registering an edge-flag callback makes the tessellator emit independent triangles only.
void EdgeFlag(GLboolean, void*) {}
void Begin(GLenum, void*) {}
void End(void*) {}
void Error(GLenum, void* sink) { static_cast<TessSink*>(sink)->failed = true; }

template <typename F>
_GLUfuncptr Callback(F* f) {
  return reinterpret_cast<_GLUfuncptr>(f);
}

}  // namespace

std::vector<Point> TessellateGlyph(const platform::GlyphOutline& glyph) {
  if (glyph.contours.empty()) return {};
  // The tessellator keeps pointers to its input until gluTessEndPolygon: gather every point first.
  std::vector<std::array<GLdouble, 3>> input;
  for (const auto& contour : glyph.contours)
    for (const Point& p : contour) input.push_back({p.x, p.y, 0.0});

  GLUtesselator* tess = gluNewTess();
  if (!tess) return {};
  TessSink sink;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, Callback(Begin));
  gluTessCallback(tess, GLU_TESS_END_DATA, Callback(End));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, Callback(Vertex));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, Callback(EdgeFlag));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, Callback(Combine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, Callback(Error));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  // A given normal keeps the tessellator from deriving a plane from the points.
  gluTessNormal(tess, 0, 0, 1);

  gluTessBeginPolygon(tess, &sink);
  // Runs on across contours in the order they were gathered, so input[next] is contour[i].
  size_t next = 0;
  for (const auto& contour : glyph.contours) {
    gluTessBeginContour(tess);
    for (size_t i = 0; i < contour.size(); ++i, ++next)
      gluTessVertex(tess, input[next].data(), input[next].data());
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);

  // The winding loop below reads i + 1 and i + 2, so it relies on whole triples.
  if (sink.failed || sink.triangles.size() % 3 != 0) return {};
  // Counter-clockwise from +z, whatever order the tessellator chose.
  auto& t = sink.triangles;
  for (size_t i = 0; i < t.size(); i += 3) {
    // For (0,0), (0,1), (1,0) this is 0·0 − 1·1 = −1: clockwise, so the last two points swap.
    const double twiceArea =
        (t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y);
    if (twiceArea < 0) std::swap(t[i + 1], t[i + 2]);
  }
  // A member of a local is not moved implicitly; without std::move the vector would be copied.
  return std::move(sink.triangles);
}

GlyphSolid ExtrudeGlyph(const platform::GlyphOutline& glyph, const std::vector<Point>& fill, double depth) {
  auto vertex = [](double x, double y, double z, double nx, double ny, double nz) {
    return SolidVertex{static_cast<float>(x),  static_cast<float>(y),  static_cast<float>(z),
                       static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
  };
  GlyphSolid solid;
  size_t segments = 0;
  for (const auto& contour : glyph.contours) segments += contour.size();
  solid.triangles.reserve(depth == 0.0 ? fill.size() : 2 * fill.size());
  if (depth != 0.0) solid.quads.reserve(4 * segments);

  for (const Point& p : fill) solid.triangles.push_back(vertex(p.x, p.y, 0, 0, 0, 1));
  if (depth == 0.0) return solid;

  for (size_t i = 0; i < fill.size(); i += 3)  // reversed: counter-clockwise seen from −z
    for (size_t k : {i, i + 2, i + 1}) solid.triangles.push_back(vertex(fill[k].x, fill[k].y, -depth, 0, 0, -1));

  // Contours have the ink on their left, so (dy, −dx) points out of the glyph.
  for (const auto& contour : glyph.contours) {
    for (size_t i = 0; i < contour.size(); ++i) {
      // The modulo closes the contour: its last point joins the first.
      const Point a = contour[i], b = contour[(i + 1) % contour.size()];
      const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
      // A repeated point has no direction, and its normal would divide by zero.
      if (length == 0) continue;
      // A bottom edge from (0,0) to (1,0) gives (0, −1): down, away from the ink above it.
      const double nx = dy / length, ny = -dx / length;
      solid.quads.push_back(vertex(a.x, a.y, 0, nx, ny, 0));
      solid.quads.push_back(vertex(a.x, a.y, -depth, nx, ny, 0));
      solid.quads.push_back(vertex(b.x, b.y, -depth, nx, ny, 0));
      solid.quads.push_back(vertex(b.x, b.y, 0, nx, ny, 0));
    }
  }
  return solid;
}
