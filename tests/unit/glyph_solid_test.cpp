/*
 * Checks glyph outlines turned into triangles and then into extruded solids, using squares whose
 * areas and walls are easy to work out by hand. The outlines go through TessellateGlyph, and its
 * triangles are passed with the same outline to ExtrudeGlyph. Areas, winding, normals and
 * positions are then measured from the returned vertices, so the tests don't depend on how a face
 * is split into triangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/glyph_solid.h"

namespace {

using platform::GlyphOutline;
using platform::OutlinePoint;

// Swapping the second and fourth corners reverses the direction but keeps the starting corner.
// Holes are made this way, because under the non-zero rule an opposite contour cancels the winding
// of the outer one.
std::vector<OutlinePoint> Square(double x0, double y0, double x1, double y1, bool counterClockwise) {
  std::vector<OutlinePoint> s = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  if (!counterClockwise) std::swap(s[1], s[3]);
  return s;
}

// Sums signed areas over consecutive triples, so a clockwise triangle subtracts.
double FaceArea(const std::vector<OutlinePoint>& t) {
  double area = 0;
  for (size_t i = 0; i < t.size(); i += 3)
    area += 0.5 * ((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                   (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y));
  return area;
}

// (b − a) × (c − a) · n: positive when a, b, c run counter-clockwise seen from where n points.
double TurnAlongNormal(const SolidVertex& a, const SolidVertex& b, const SolidVertex& c) {
  // Takes the normal from a alone; b and c supply positions only.
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  return (uy * vz - uz * vy) * a.nx + (uz * vx - ux * vz) * a.ny + (ux * vy - uy * vx) * a.nz;
}

}  // namespace

TEST(GlyphSolid, FillFollowsTheNonZeroRule) {
  struct Case {
    const char* name;
    GlyphOutline glyph;
    double area;
  };
  const Case cases[] = {
      {"square", {{Square(0, 0, 1, 1, true)}, 1}, 1.0},
      {"square with a hole", {{Square(0, 0, 1, 1, true), Square(0.25, 0.25, 0.75, 0.75, false)}, 1}, 0.75},
      // Two overlapping parts of a composite glyph merge: the overlap counts once.
      {"overlapping squares", {{Square(0, 0, 1, 1, true), Square(0.5, 0, 1.5, 1, true)}, 1}, 1.5},
      {"nothing", {{}, 0.5}, 0.0},
  };
  for (const Case& c : cases) {
    const auto triangles = TessellateGlyph(c.glyph);
    EXPECT_NEAR(FaceArea(triangles), c.area, 1e-12) << c.name;
    for (size_t i = 0; i < triangles.size(); i += 3) {
      const auto& t = triangles;
      // The total area could hide a clockwise triangle offset by extra ones, so each is checked.
      // Zero is allowed for degenerate triangles.
      EXPECT_GE((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y), 0)
          << c.name << ": triangle " << i / 3 << " runs clockwise";
    }
  }
}

TEST(GlyphSolid, ExtrusionIsAClosedSlabFacingOutward) {
  const GlyphOutline ring = {{Square(0, 0, 1, 1, true), Square(0.25, 0.25, 0.75, 0.75, false)}, 1};
  const double depth = 0.2;
  const GlyphSolid solid = ExtrudeGlyph(ring, TessellateGlyph(ring), depth);
  ASSERT_FALSE(solid.triangles.empty());
  // Two contours of four segments give 8 walls, each with four vertices of its own.
  ASSERT_EQ(solid.quads.size(), 8u * 4);  // one wall per outline segment

  size_t front = 0, back = 0;
  for (size_t i = 0; i < solid.triangles.size(); i += 3) {
    const SolidVertex& v = solid.triangles[i];
    // The faces lie at z 0 and -depth. The cast matters: 0.2 has no exact binary form, so a float
    // compared with the double would differ.
    if (v.z == 0 && v.nz == 1) ++front;
    else if (v.z == static_cast<float>(-depth) && v.nz == -1) ++back;
    else ADD_FAILURE() << "triangle " << i / 3 << " is neither face";
    EXPECT_GT(TurnAlongNormal(solid.triangles[i], solid.triangles[i + 1], solid.triangles[i + 2]), 0)
        << "triangle " << i / 3 << " is wound against its normal";
  }
  EXPECT_EQ(front, back);

  for (size_t i = 0; i < solid.quads.size(); i += 4) {
    const SolidVertex* q = &solid.quads[i];
    EXPECT_GT(TurnAlongNormal(q[0], q[1], q[2]), 0) << "wall " << i / 4 << " is wound against its normal";
    // Both start at the opposite end of the range, so the checks pass only if some corner reaches
    // each face.
    float minZ = 0, maxZ = -1;
    for (int k = 0; k < 4; ++k) minZ = std::min(minZ, q[k].z), maxZ = std::max(maxZ, q[k].z);
    EXPECT_EQ(minZ, static_cast<float>(-depth));
    EXPECT_EQ(maxZ, 0);
    // A step along the normal from the wall's middle leaves the ink: outside the outer square or
    // inside the hole.
    const double mx = (q[0].x + q[2].x) / 2 + 0.01 * q[0].nx, my = (q[0].y + q[2].y) / 2 + 0.01 * q[0].ny;
    // The hole's wall at x = 0.25 must point towards +x: its middle moves to 0.26, inside the
    // hole. The outer wall at x = 1 moves to 1.01, outside the square.
    const bool inOuter = mx > 0 && mx < 1 && my > 0 && my < 1;
    const bool inHole = mx > 0.25 && mx < 0.75 && my > 0.25 && my < 0.75;
    EXPECT_TRUE(!inOuter || inHole) << "wall " << i / 4 << " faces into the ink";
  }
}

TEST(GlyphSolid, ZeroDepthGivesTheFaceOnly) {
  const GlyphOutline square = {{Square(0, 0, 1, 1, true)}, 1};
  const GlyphSolid solid = ExtrudeGlyph(square, TessellateGlyph(square), 0.0);
  // Two triangles of three vertices; a back face would make it 12.
  EXPECT_EQ(solid.triangles.size(), 6u);
  EXPECT_TRUE(solid.quads.empty());
}
