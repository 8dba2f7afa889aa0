// Triangle grids and the hill: the meadow's scrolling ground, the beam chamber's floor and
// ceiling, the pool surface and the hills around the meadow.
#include <cmath>
#include <numbers>

#include "tools/forge/meshes/generators.h"
#include "tools/forge/meshes/shapes.h"

namespace {

MeshBuilder FlatGrid(const std::vector<double>& lines, double y, int facing, double perUnit) {
  MeshBuilder mesh;
  AddGrid(mesh, lines, lines, y, facing, perUnit);
  return mesh;
}

// The beam chamber's grids: a fine 0.1 mesh over ±5 (the lamp's path from (−4, 0, −2) to
// (4, 0, 2), both rows of columns and the camera's orbit), where beam spots and column shadows
// are drawn per vertex, then cells growing by a fifth each out to ±48, far enough that the floor
// and ceiling meet the dark at the horizon even in the opening's narrow view from z = −16.
std::vector<double> ChamberLines() { return GradedLines(5, 0.1, 48, 1.2); }

// The hill: a raised cosine of radius 4 and height 4.5, its flanks lightly rippled. Drawn
// × (2, 2/3 … 4/3, 2) from y = −2, so the hills rise 3 to 6 and spread 16 across, overlapping into
// ridges on the rings of radius 18 and 24; from the high eye (y = 4.55) they lie below the
// horizon, from the low one they rise over the ground.
constexpr double kHillRadius = 4, kHillHeight = 4.5;

double HillHeight(double x, double z) {
  const double rho = std::hypot(x, z) / kHillRadius;
  if (rho >= 1) return 0;
  const double angle = std::atan2(x, z);
  const double bell = 0.5 + 0.5 * std::cos(std::numbers::pi * rho);
  const double ripple = rho * (0.14 * std::sin(3 * angle + 2 * rho) + 0.07 * std::sin(7 * angle + 1 - 4 * rho));
  return kHillHeight * bell * (1 + ripple);
}

Vec3 HillNormal(double x, double z) {
  constexpr double e = 1e-4;
  const double dx = (HillHeight(x + e, z) - HillHeight(x - e, z)) / (2 * e);
  const double dz = (HillHeight(x, z + e) - HillHeight(x, z - e)) / (2 * e);
  return Normalised({-dx, 1, -dz});
}

}  // namespace

MeshBuilder MakeGrid00() { return FlatGrid(EvenLines(1, 4), 0, +1, 1); }
MeshBuilder MakeGrid04() { return FlatGrid(EvenLines(1, 4), 0, +1, 1); }

// 32 × 32 in cells of a quarter unit, flat: Reshape gives it its heights. The meadow draws it
// 2.5 units ahead of the eye, far enough out for the haze to swallow its edge; the colonnade
// scales it by 8 into a terrace reaching well past the fog.
MeshBuilder MakeGrid01() { return FlatGrid(EvenLines(16, 128), 0, +1, 1); }

MeshBuilder MakeGrid02() { return FlatGrid(ChamberLines(), -0.5, +1, 0.5); }
MeshBuilder MakeGrid03() { return FlatGrid(ChamberLines(), 0.5, -1, 0.5); }

// ±0.45, just past the basin's inner radius (0.425 at the water line), in cells of 0.01: the
// ripples' wavelength is 2π/128 ≈ 0.049, five cells. Heights, normals and texture coordinates are
// recomputed every frame.
MeshBuilder MakeWater00() { return FlatGrid(EvenLines(0.45, 90), 0, +1, 1); }

MeshBuilder MakeMountain00() {
  constexpr int kRings = 14, kSegments = 32;
  MeshBuilder mesh;
  const uint32_t apex = mesh.Add({0, HillHeight(0, 0), 0}, {0, 1, 0}, 0, 0);
  std::vector<std::vector<uint32_t>> rings;
  for (int k = 1; k <= kRings; ++k) {
    std::vector<uint32_t> ring;
    const double r = kHillRadius * k / kRings;
    for (int j = 0; j < kSegments; ++j) {
      const double a = 2 * std::numbers::pi * j / kSegments;
      const double x = r * std::sin(a), z = r * std::cos(a);
      ring.push_back(mesh.Add({x, HillHeight(x, z), z}, HillNormal(x, z), x * 0.5, z * 0.5));
    }
    rings.push_back(ring);
  }
  for (int j = 0; j < kSegments; ++j) mesh.Triangle(apex, rings[0][j], rings[0][(j + 1) % kSegments]);
  for (int k = 0; k + 1 < kRings; ++k) {
    for (int j = 0; j < kSegments; ++j) {
      const int next = (j + 1) % kSegments;
      mesh.Triangle(rings[k][j], rings[k + 1][j], rings[k + 1][next]);
      mesh.Triangle(rings[k][j], rings[k + 1][next], rings[k][next]);
    }
  }
  return mesh;
}
