// The beam chamber's darkness: BeamProjector, AddBeamFog and AddColumnShadows against the plain
// formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/mesh_beam_projector.h"
#include "assets/mesh_fog_grid.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A fog grid holding just the given vertices (no indices: nothing is drawn here).
FogGridMesh GridOf(std::initializer_list<std::array<double, 3>> points) {
  FogGridMesh grid;
  for (const auto& p : points) {
    grid.positions.insert(grid.positions.end(), p.begin(), p.end());
    grid.normals.insert(grid.normals.end(), {0, 1, 0});
    grid.texCoords.insert(grid.texCoords.end(), {0, 0});
  }
  grid.vertexCount = static_cast<uint32_t>(points.size());
  grid.fog.assign(grid.vertexCount, 0.0);
  return grid;
}

// AngleToNearestBeam written out step by step, as the reference.
double PlainAngleToNearestBeam(const BeamProjector& b, double px, double py, double pz, double h) {
  // The rows of the table below are the three beam axes, perpendicular and of unit length up to
  // rounding. With all angles zero they are the x, y and z axes.
  const double sA = std::sin(b.a1), cA = std::cos(b.a1), sB = std::sin(b.a2), cB = std::cos(b.a2);
  const double sC = std::sin(b.a3), cC = std::cos(b.a3);
  const double axes[3][3] = {{cB * cC, cB * sC, sB},
                             {-sA * sB * cC - cA * sC, cA * cC - sA * sB * sC, sA * cB},
                             {sA * sC - cA * sB * cC, -cA * sB * sC - sA * cC, cA * cB}};
  const double d[3] = {px - b.x, py - b.y, pz - b.z};
  // The point must not coincide with the projector: D would be zero and the cosine below 0 / 0.
  const double D = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  double best = 1e300;
  for (const auto& a : axes) {
    const double len2 = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
    const double c = (a[0] * d[0] + a[1] * d[1] + a[2] * d[2]) / std::sqrt(len2 * D);
    // This is not the true angle: tan stands where an arc sine would. A point exactly on an axis
    // (c = 1) gives 0.0134 instead of 0, and one exactly opposite (c = −1) gives 3.1282.
    double v = kPi / 2 - std::tan(c);
    // Each beam counts in both directions along its axis. Values within h of π fold back, so
    // 3.1282 becomes 0.0134; others stay as they are.
    if (v > kPi - h) v = kPi - v;
    best = std::min(best, v);
  }
  return best;
}

}  // namespace

TEST(BeamProjector, SetPoseSetsPositionAndAngles) {
  BeamProjector b;
  EXPECT_EQ(b.a1, 0);
  EXPECT_EQ(b.a2, 0);
  EXPECT_EQ(b.a3, 0);
  b.SetPose(1, 2, 3, 0.5);
  EXPECT_EQ(b.x, 1);
  EXPECT_EQ(b.y, 2);
  EXPECT_EQ(b.z, 3);
  // The angles turn at their own rates: phase 0.5 gives −2, 3 and 2 times itself.
  EXPECT_EQ(b.a1, -1.0);
  EXPECT_EQ(b.a2, 1.5);
  EXPECT_EQ(b.a3, 1.0);
}

TEST(BeamProjector, AngleToNearestBeamAtZeroAngles) {
  BeamProjector b;
  b.SetPose(2, -1, 0.5, 0);  // axes (1,0,0), (0,1,0), (0,0,1)
  const double onAxis = kPi / 2 - std::tan(1.0);  // ≈ 0.0134
  struct Case {
    const char* what;
    double dx, dy, dz, expected;
  };
  // The offsets are taken from the projector at (2, −1, 0.5), so a measure that ignored its
  // position would fail.
  const Case cases[] = {
      {"+x", 1, 0, 0, onAxis},
      {"-x (3.1282 folded)", -1, 0, 0, onAxis},
      {"+y", 0, 1, 0, onAxis},
      {"-z far away", 0, 0, -7, onAxis},
      {"(1, 1, 0)", 1, 1, 0, kPi / 2 - std::tan(1 / std::sqrt(2.0))},  // ≈ 0.7163
      {"(1, 1, 1)", 1, 1, 1, kPi / 2 - std::tan(1 / std::sqrt(3.0))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(b.AngleToNearestBeam(2 + c.dx, -1 + c.dy, 0.5 + c.dz, 0.6), c.expected, 1e-12)
        << c.what;
  EXPECT_NEAR(onAxis, 0.0134, 5e-5);
  EXPECT_NEAR(b.AngleToNearestBeam(3, 0, 0.5, 0.6), 0.7163, 5e-5);
}

TEST(BeamProjector, MatchesTheFormulaForSpinningFrames) {
  BeamProjector b;
  for (double phase : {0.1, 0.7, 1.3, 2.9, -4.2}) {
    b.SetPose(0.3, 0.1, -0.2, phase);
    for (double px = -3; px <= 3; px += 0.75)
      for (double pz = -4; pz <= 4; pz += 0.8)
        EXPECT_NEAR(b.AngleToNearestBeam(px, 1, pz, 0.6), PlainAngleToNearestBeam(b, px, 1, pz, 0.6),
                    1e-12);
  }
}

TEST(FogGrid, TableTangentFollowsTheLibrary) {
  double worst = 0;
  for (int i = -200000; i <= 200000; ++i) {
    const double x = i / 200000.0;
    // The error is relative to the library's tangent. The 1e-300 keeps x = 0 from dividing zero by
    // zero; a nonzero result there would give a huge quotient.
    worst = std::max(worst, std::abs(TableTangent(x) - std::tan(x)) / std::abs(std::tan(x) + 1e-300));
  }
  EXPECT_LT(worst, 7e-16);  // about three units in the last place
  EXPECT_EQ(TableTangent(0), 0);
  EXPECT_EQ(TableTangent(1.5), std::tan(1.5));
  EXPECT_TRUE(std::isnan(TableTangent(std::nan(""))));
}

TEST(FogGrid, BeamFogAddsInsideAndOverwritesOutside) {
  BeamProjector b;
  b.SetPose(0, 0, 0, 0);
  // On the +x axis, 0.3 rad off it (inside), and along (1, 1, 0) (outside a 0.6 beam).
  FogGridMesh grid = GridOf({{5, 0, 0}, {std::cos(0.3), std::sin(0.3), 0}, {1, 1, 0}});
  // The third vertex starts at 7 so that overwriting (0.5) and adding (7.5) can be told apart.
  grid.fog = {0.25, 0.25, 7.0};
  grid.AddBeamFog(b);
  for (int i = 0; i < 2; ++i) {
    const double* p = &grid.positions[3 * i];
    const double a = PlainAngleToNearestBeam(b, p[0], p[1], p[2], 0.6);
    ASSERT_LE(a, 0.6);
    // For the second vertex the measure is π/2 − tan(cos 0.3), about 0.157 rather than 0.3, so its
    // fog becomes 0.25 + 0.5 × (0.157 / 0.6)², about 0.284.
    EXPECT_DOUBLE_EQ(grid.fog[i], 0.25 + 0.5 * (a / 0.6) * (a / 0.6)) << i;
  }
  EXPECT_EQ(grid.fog[2], 0.5);  // overwritten, not added

  grid.ClearFog();
  for (double f : grid.fog) EXPECT_EQ(f, 0.0);
}

TEST(FogGrid, BeamFogMatchesTheFormulaOverAGrid) {
  // A floor grid under a spinning frame: the cheap outside test must agree with the full measure
  // everywhere, including right at the beams' edges.
  FogGridMesh grid;
  for (int i = 0; i <= 80; ++i)
    for (int j = 0; j <= 80; ++j) {
      grid.positions.insert(grid.positions.end(), {-4 + i * 0.1, -1, -4 + j * 0.1});
    }
  grid.vertexCount = static_cast<uint32_t>(grid.positions.size() / 3);
  grid.fog.assign(grid.vertexCount, 0.0);
  BeamProjector b;
  int inside = 0;
  for (double phase : {0.0, 0.4, 1.1, 2.5}) {
    b.SetPose(0.2, 0, -0.1, phase);
    // Fog inside a beam adds to what is there, so without clearing, the phases would pile up.
    grid.ClearFog();
    grid.AddBeamFog(b);
    for (uint32_t v = 0; v < grid.vertexCount; ++v) {
      const double* p = &grid.positions[3 * v];
      const double a = PlainAngleToNearestBeam(b, p[0], p[1], p[2], 0.6);
      // The factor is 1 / 0.6. Both branches meet at 0.5 when a = 0.6, so a vertex that rounding
      // puts on the other side of the edge still agrees within the tolerance.
      const double expected = a > 0.6 ? 0.5 : 0.5 * (a * 1.6666666666666667) * (a * 1.6666666666666667);
      ASSERT_NEAR(grid.fog[v], expected, 3e-15) << "phase " << phase << " vertex " << v;
      inside += a <= 0.6;
    }
  }
  EXPECT_GT(inside, 100);  // the beams do reach the floor
}

TEST(FogGrid, ColumnShadows) {
  struct Case {
    const char* what;
    double lx, lz;     // light
    double vx, vz;     // vertex
    double expected;   // fog added
  };
  // A shadow weakens with the square of ten times the line's distance from the column's centre. At
  // 0.05 the numerator is 1 − 0.25 = 0.75 and the divisor about 3.0025, giving about 0.25; at 0.1
  // nothing is left.
  const Case cases[] = {
      // Light between the rows, the vertex one unit behind column (−1, 0) on the line through
      // its centre: (1 − 0) / (2 × 1 + 1).
      {"exactly behind at distance one", 0, 0, -2, 0, 1.0 / 3},
      {"light at the column's centre (t = 1)", -1, 0, -2, 0, 0},
      {"line passes 0.05 from the column", 0, 0.05, -2, 0.05,
       (1 - 0.25) / (2 * std::hypot(1, 0.05) + 1)},
      {"line passes 0.1 from the column", 0, 0.1, -2, 0.1, 0},
      {"column beyond the light", -1.5, 0, -2, 0, 0},
      {"vertex at the light", 0, 0, 0, 0, 0},
      {"between the rows, nothing in the way", 0, 4, 0, -4, 0},
  };
  for (const Case& c : cases) {
    FogGridMesh grid = GridOf({{c.vx, -1, c.vz}});
    grid.fog[0] = 0.5;
    // The light's height, 123 here, must have no influence: the expected values come from x and z
    // alone.
    grid.AddColumnShadows(c.lx, 123, c.lz);
    EXPECT_NEAR(grid.fog[0], 0.5 + c.expected, 1e-12) << c.what;
  }
  // Behind a whole row: every column of x = −1 between z = 3.5 and −4.5 darkens it.
  FogGridMesh grid = GridOf({{-1, 1, -4.5}});
  // The segment runs through the centres of nine columns, so each numerator is 1. The nearest, at
  // z = −4, adds 1 / (2 × 0.5 + 1) = 0.5 and the farthest, at z = 4, adds 1 / 18.
  grid.AddColumnShadows(-1, 0, 4.5);
  double expected = 0;
  for (double zq : {4.0, 3.0, 2.0, 1.0, 0.0, -1.0, -2.0, -3.0, -4.0})
    expected += 1 / (2 * (zq + 4.5) + 1);
  EXPECT_NEAR(grid.fog[0], expected, 1e-12);
}

TEST(FogGrid, ColumnShadowsMatchTheFormulaOverAGrid) {
  // A 0.05 grid over the columns, with vertices on, beside and between the rows, and lights
  // between the rows, on a row (segments parallel to it), on a column and far away.
  FogGridMesh grid;
  for (int i = -60; i <= 60; ++i)
    for (int j = -110; j <= 110; ++j) grid.positions.insert(grid.positions.end(), {i * 0.05, 0, j * 0.05});
  grid.vertexCount = static_cast<uint32_t>(grid.positions.size() / 3);
  const double lights[][2] = {{0, 0}, {0.3, -2.7}, {-1, 0.5}, {1, 2}, {-1, 3}, {3.5, 1.2}, {-40, 25}};
  int shaded = 0;
  for (const auto& light : lights) {
    grid.fog.assign(grid.vertexCount, 0.25);
    grid.AddColumnShadows(light[0], 0, light[1]);
    for (uint32_t v = 0; v < grid.vertexCount; ++v) {
      const double vx = grid.positions[3 * v], vz = grid.positions[3 * v + 2];
      // For a vertex at the light itself n is zero, and t and dist become NaN. The comparisons
      // below are then false and the fog stays at 0.25.
      const double ex = light[0] - vx, ez = light[1] - vz, n = ex * ex + ez * ez;
      double expected = 0.25;
      for (const ShadowColumn& q : kShadowColumns) {
        // t places the column along the segment: 0 at the vertex, 1 at the light. Only columns
        // strictly between the two cast a shadow.
        const double t = ((q.x - vx) * ex + (q.z - vz) * ez) / n;
        const double dist = std::sqrt((vx + t * ex - q.x) * (vx + t * ex - q.x) +
                                      (vz + t * ez - q.z) * (vz + t * ez - q.z));
        if (dist < 0.1 && 0 < t && t < 1)
          expected += (1 - (10 * dist) * (10 * dist)) /
                      (2 * std::sqrt((q.x - vx) * (q.x - vx) + (q.z - vz) * (q.z - vz)) + 1);
      }
      // The equality is exact, so the order of the sums matters: a rearrangement that is equal on
      // paper can differ in the last bit and fail.
      ASSERT_EQ(grid.fog[v], expected) << "light " << light[0] << ", " << light[1] << " vertex "
                                       << vx << ", " << vz;
      shaded += expected > 0.25;
    }
  }
  EXPECT_GT(shaded, 1000);
}

// Index 0 is (−1, 4), 8 is (−1, −4), 9 is (1, 4) and 17 is (1, −4). The exact comparison above
// sums the columns in this order.
TEST(FogGrid, ColumnOrderIsRowMinusOneThenRowPlusOne) {
  ASSERT_EQ(kShadowColumnCount, 18);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(kShadowColumns[i].x, -1);
    EXPECT_EQ(kShadowColumns[i].z, 4 - i);
    EXPECT_EQ(kShadowColumns[9 + i].x, 1);
    EXPECT_EQ(kShadowColumns[9 + i].z, 4 - i);
  }
}
