/*
 * Checks the terrain's wave surface by reshaping small flat grids and comparing each height with
 * TerrainWaveHeight, which is itself pinned by a hand-worked value at the origin. The scroll
 * offset is added to x and z before the wave is taken, and the same sums must appear as texture
 * coordinates. The sine and cosine helper is measured against the standard library separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assets/mesh_terrain.h"

namespace {
// Builds (cells + 1)² vertices, x in the outer loop. The grid is centred on the origin only for an
// even cell count, since cells / 2 is an integer division. Height 9 and texture coordinates −1 are
// fillers that Reshape has to replace.
TerrainMesh Grid(int cells, double spacing) {
  TerrainMesh mesh;
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      mesh.positions.insert(mesh.positions.end(), {(i - cells / 2) * spacing, 9.0, (j - cells / 2) * spacing});
      mesh.normals.insert(mesh.normals.end(), {0.0, 1.0, 0.0});
      mesh.texCoords.insert(mesh.texCoords.end(), {-1.0, -1.0});
    }
  mesh.vertexCount = static_cast<uint32_t>(mesh.positions.size() / 3);
  return mesh;
}
}  // namespace

TEST(Terrain, HeightAtTheOrigin) {
  // 0.0625 × (cos(sin 0) + sin(cos 0) + 0.25 × sin 0 × cos 0) = 0.0625 × (1 + sin 1)
  EXPECT_NEAR(TerrainWaveHeight(0, 0), 0.0625 * (1 + std::sin(1.0)), 1e-16);
  EXPECT_NEAR(TerrainWaveHeight(0, 0), 0.11509, 5e-6);
  TerrainMesh mesh = Grid(2, 1);  // the centre vertex is at the origin
  mesh.Reshape(0, 0);
  EXPECT_NEAR(mesh.positions[3 * 4 + 1], 0.0625 * (1 + std::sin(1.0)), 1e-15);
}

TEST(Terrain, ReshapeFollowsTheWaveFormulaForAnyScroll) {
  TerrainMesh mesh = Grid(20, 0.37);
  const std::vector<double> normals = mesh.normals;
  // The first offset comes back at the end: the result must depend on the offset given, not on
  // earlier calls.
  const double offsets[][2] = {{0, 0}, {0.5, -1.25}, {-3.1, 7.7}, {250.3, -811.9}, {0, 0}};
  for (const auto& o : offsets) {
    mesh.Reshape(o[0], o[1]);
    for (uint32_t i = 0; i < mesh.vertexCount; ++i) {
      const double vx = mesh.positions[3 * i], vz = mesh.positions[3 * i + 2];
      const double u = o[0] + vx, w = o[1] + vz;
      // Equal to the plain formula up to rounding of the (larger) arguments.
      ASSERT_NEAR(mesh.positions[3 * i + 1], TerrainWaveHeight(u, w), 1e-12 * (1 + std::abs(u) + std::abs(w)))
          << "vertex " << i << " at offset " << o[0] << ", " << o[1];
      ASSERT_EQ(mesh.texCoords[2 * i], u);
      ASSERT_EQ(mesh.texCoords[2 * i + 1], w);
    }
  }
  // x and z stay, normals stay as loaded.
  EXPECT_EQ(mesh.positions[0], -10 * 0.37);
  EXPECT_EQ(mesh.positions[2], -10 * 0.37);
  EXPECT_EQ(mesh.normals, normals);
}

TEST(Terrain, TableSinCosFollowsTheLibrary) {
  double worst = 0;
  for (int i = -200000; i <= 200000; ++i) {
    const double x = i / 200000.0;
    double s, c;
    TableSinCos(x, s, c);
    worst = std::max({worst, std::abs(s - std::sin(x)), std::abs(c - std::cos(x))});
  }
  EXPECT_LT(worst, 4e-16);  // a couple of units in the last place of values up to 1
  double s, c;
  // 2.5 lies outside the swept range of −1 to 1; there the results must equal the library's
  // exactly.
  TableSinCos(2.5, s, c);
  EXPECT_EQ(s, std::sin(2.5));
  EXPECT_EQ(c, std::cos(2.5));
  TableSinCos(0, s, c);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(c, 1);
}

TEST(Terrain, EmptyMeshReshapesToNothing) {
  TerrainMesh mesh;
  mesh.Reshape(1, 2);
  EXPECT_TRUE(mesh.positions.empty());
}
