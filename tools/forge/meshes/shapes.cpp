/*
 * Appends the vertices and indices of simple shapes to a MeshBuilder that the caller owns. Round
 * shapes start as profile bands, which RevolveBands turns into vertex grids for AddLatheQuads or
 * AddLatheStrip to index. Flat shapes go down through the wall and floor helpers to AddPanel,
 * which places the vertices and cuts the cells; boxes and stairs are built from those helpers. The
 * two grid builders write their own vertices on given lines. Indices are strip pairs from
 * AddLatheStrip, triangles from AddGrid and quads elsewhere, so the caller has to pick builders
 * that suit the mesh's primitive kind.
 */
#include "tools/forge/meshes/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr Vec3 kUp = {0, 1, 0};

// One band revolved: vertex numbers by profile row and column (column `segments` repeats column 0
// with the texture coordinate s at its far end).
using VertexGrid = std::vector<std::vector<uint32_t>>;

// The modulo gives the seam column exactly the position of column 0, with no rounding gap. Angle 0
// points along +z: with 4 segments, column 1 is at 90 degrees and lands on +x.
Vec3 LathePosition(const LatheBand& band, size_t row, int column, int segments) {
  const double angle = 2 * std::numbers::pi * (column % segments) / segments;
  const double scale = band.radiusScale ? band.radiusScale(angle) : 1.0;
  const double r = band.points[row].r * scale;
  return {r * std::sin(angle), band.points[row].y, r * std::cos(angle)};
}

// Revolves every band; the normal at a vertex is the cross product of the surface's differences
// around and along the profile, and at the axis (where "around" vanishes) the mean of the
// neighbouring ring's normals.
std::vector<VertexGrid> RevolveBands(MeshBuilder& mesh, const std::vector<LatheBand>& bands, int segments,
                                     const LatheTexture& texture) {
  std::vector<VertexGrid> grids;
  // Kept across bands, so t carries on over a sharp edge. With tAlongProfile and tPerUnit 1, a
  // capped cylinder of radius 0.5 and height 2 runs t from 0 to 0.5 on the bottom cap, to 2.5 up
  // the side and to 3 on the top cap.
  double profileLength = 0;
  for (const LatheBand& band : bands) {
    const size_t rows = band.points.size();
    std::vector<std::vector<Vec3>> positions(rows, std::vector<Vec3>(segments + 1));
    std::vector<std::vector<Vec3>> normals(rows, std::vector<Vec3>(segments + 1));
    for (size_t i = 0; i < rows; ++i)
      for (int j = 0; j <= segments; ++j) positions[i][j] = LathePosition(band, i, j, segments);

    std::vector<bool> onAxis(rows, false);
    for (size_t i = 0; i < rows; ++i) {
      // Differences are central inside the profile and one-sided at its ends, because the row
      // index is clamped there.
      const size_t before = i == 0 ? 0 : i - 1, after = std::min(i + 1, rows - 1);
      for (int j = 0; j <= segments; ++j) {
        // Neighbours wrap round the ring, so columns 0 and `segments` get equal normals and the
        // seam does not show in the shading. At least three segments are needed: with two, left
        // and right are the same column and `around` is zero everywhere.
        const int left = (j + segments - 1) % segments, right = (j + 1) % segments;
        const Vec3 around = positions[i][right] - positions[i][left];
        const Vec3 along = positions[after][j % segments] - positions[before][j % segments];
        // The ring has shrunk to a point, so the cross product has no direction. The row is only
        // marked here, as its replacement needs the neighbouring row's normals finished first.
        if (Length(around) < 1e-9) onAxis[i] = true;
        normals[i][j] = Normalised(Cross(around, along));
      }
    }
    for (size_t i = 0; i < rows; ++i) {
      if (!onAxis[i]) continue;
      // The first row looks ahead to row 1, a later one looks back. The min keeps a band of a
      // single point inside the array.
      const size_t neighbour = i == 0 ? std::min<size_t>(1, rows - 1) : i - 1;
      Vec3 sum;
      // Stops before the seam column, which would count column 0 twice and tilt the mean.
      for (int j = 0; j < segments; ++j) sum = sum + normals[neighbour][j];
      for (int j = 0; j <= segments; ++j) normals[i][j] = Normalised(sum);
    }

    VertexGrid grid(rows, std::vector<uint32_t>(segments + 1));
    for (size_t i = 0; i < rows; ++i) {
      // The first row of a band adds no length, so a jump between the end of one band and the
      // start of the next does not stretch the texture. Lengths use the profile's own radius,
      // before radiusScale.
      if (i > 0) {
        const ProfilePoint a = band.points[i - 1], b = band.points[i];
        profileLength += std::hypot(b.r - a.r, b.y - a.y);
      }
      const double t = (texture.tAlongProfile ? profileLength : band.points[i].y) * texture.tPerUnit + texture.tOffset;
      for (int j = 0; j <= segments; ++j) {
        // The last column reaches sRepeats in full. Sharing column 0 instead would make the last
        // segment run s all the way back to 0.
        const double s = texture.sRepeats * j / segments;
        grid[i][j] = mesh.Add(positions[i][j], normals[i][j], s, t);
      }
    }
    grids.push_back(std::move(grid));
  }
  return grids;
}

}  // namespace

void AddLatheQuads(MeshBuilder& mesh, const std::vector<LatheBand>& bands, int segments,
                   const LatheTexture& texture) {
  for (const VertexGrid& grid : RevolveBands(mesh, bands, segments, texture))
    for (size_t i = 0; i + 1 < grid.size(); ++i)
      for (int j = 0; j < segments; ++j)
        mesh.Quad(grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]);
}

void AddLatheStrip(MeshBuilder& mesh, const std::vector<LatheBand>& bands, int segments,
                   const LatheTexture& texture) {
  // A strip quad from pairs (a0, a1), (b0, b1) is a0 a1 b1 b0, so the pair (upper, lower) winds
  // each quad counter-clockwise from outside. Rows are joined by two pairs of repeated vertices,
  // which make quads of zero area.
  bool first = true;
  // Last vertex of the row before, repeated to leave that row. The next row's first upper vertex
  // is repeated to enter the new one. With 8 segments the first row takes 9 pairs and each later
  // row 11.
  uint32_t last = 0;
  for (const VertexGrid& grid : RevolveBands(mesh, bands, segments, texture)) {
    for (size_t i = 0; i + 1 < grid.size(); ++i) {
      if (!first) {
        mesh.StripPair(last, last);
        mesh.StripPair(grid[i + 1][0], grid[i + 1][0]);
      }
      for (int j = 0; j <= segments; ++j) mesh.StripPair(grid[i + 1][j], grid[i][j]);
      last = grid[i][segments];
      first = false;
    }
  }
}

// Three bands rather than one, so the vertices at each rim are doubled and keep a flat normal for
// the cap and a radial one for the side. The profile runs out along the bottom, up and back in,
// which faces outwards only while y0 is below y1.
std::vector<LatheBand> CappedCylinderBands(double radius, double y0, double y1) {
  return {
      {{{0, y0}, {radius, y0}}},
      {{{radius, y0}, {radius, y1}}},
      {{{radius, y1}, {0, y1}}},
  };
}

LatheBand SphereBand(double radius, int stacks) {
  LatheBand band;
  for (int i = 0; i <= stacks; ++i) {
    const double a = std::numbers::pi * i / stacks;  // from the bottom pole up
    // The poles get a radius of exactly 0, because sin(π) in floating point is slightly off zero.
    // RevolveBands then sees them as axis rows.
    band.points.push_back({i == 0 || i == stacks ? 0.0 : radius * std::sin(a), -radius * std::cos(a)});
  }
  return band;
}

PlanarMap SurfaceMap(Vec3 normal, double perUnit) {
  // Near-vertical normals are handled first, since their cross product with kUp would vanish. For
  // a wall facing +z the product below gives +x, for one facing +x it gives −z: the right-hand
  // side for someone looking at the wall.
  if (std::abs(normal.y) > 0.5) return {.sAxis = {perUnit, 0, 0}, .tAxis = {0, 0, perUnit}};
  const Vec3 right = Normalised(Cross(kUp, normal));
  return {.sAxis = right * perUnit, .tAxis = kUp * perUnit};
}

void AddPanel(MeshBuilder& mesh, Vec3 origin, Vec3 u, Vec3 v, double cell, const PlanarMap& map) {
  // Rounds up, so a cell is never longer than asked: length 2.5 with cell 1 gives 3 cells of about
  // 0.83. The small margin stops a length of 3 plus rounding noise from becoming 4 cells, and the
  // max keeps at least one.
  const int cellsU = std::max(1, int(std::ceil(Length(u) / cell - 1e-9)));
  const int cellsV = std::max(1, int(std::ceil(Length(v) / cell - 1e-9)));
  const Vec3 normal = Normalised(Cross(u, v));
  // Taken before any vertex is added, as the indices below count from the first vertex of this
  // panel.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices().size());
  for (int b = 0; b <= cellsV; ++b) {
    for (int a = 0; a <= cellsU; ++a) {
      const Vec3 p = origin + u * (double(a) / cellsU) + v * (double(b) / cellsV);
      mesh.Add(p, normal, Dot(p, map.sAxis) + map.sOffset, Dot(p, map.tAxis) + map.tOffset);
    }
  }
  // Vertices lie row by row along u, cellsU + 1 to a row, so this has to match the order of the
  // loops above.
  const auto at = [&](int a, int b) { return base + uint32_t(b * (cellsU + 1) + a); };
  for (int b = 0; b < cellsV; ++b)
    for (int a = 0; a < cellsU; ++a) mesh.Quad(at(a, b), at(a + 1, b), at(a + 1, b + 1), at(a, b + 1));
}

// Starting from the opposite end in z reverses u, and with it u × v: −z × y is +x, z × y is −x.
// Both ranges must ascend, or the wall faces the other way.
void AddWallX(MeshBuilder& mesh, double x, double z0, double z1, double y0, double y1, int facing,
              double cell, const PlanarMap& map) {
  const Vec3 up = {0, y1 - y0, 0};
  if (facing > 0)
    AddPanel(mesh, {x, y0, z1}, {0, 0, z0 - z1}, up, cell, map);
  else
    AddPanel(mesh, {x, y0, z0}, {0, 0, z1 - z0}, up, cell, map);
}

void AddWallZ(MeshBuilder& mesh, double z, double x0, double x1, double y0, double y1, int facing,
              double cell, const PlanarMap& map) {
  const Vec3 up = {0, y1 - y0, 0};
  if (facing > 0)
    AddPanel(mesh, {x0, y0, z}, {x1 - x0, 0, 0}, up, cell, map);
  else
    AddPanel(mesh, {x1, y0, z}, {x0 - x1, 0, 0}, up, cell, map);
}

// Here the two edges trade places to turn the face: z × x points up, x × z points down.
void AddFloorY(MeshBuilder& mesh, double y, double x0, double x1, double z0, double z1, int facing,
               double cell, const PlanarMap& map) {
  if (facing > 0)
    AddPanel(mesh, {x0, y, z0}, {0, 0, z1 - z0}, {x1 - x0, 0, 0}, cell, map);
  else
    AddPanel(mesh, {x0, y, z0}, {x1 - x0, 0, 0}, {0, 0, z1 - z0}, cell, map);
}

// Each face has its own four vertices, so edges stay sharp. Texture coordinates come from
// positions in space, not from the box's corner. `lo` must not exceed `hi` on any axis, or faces
// turn inwards.
void AddBox(MeshBuilder& mesh, Vec3 lo, Vec3 hi, double perUnit) {
  constexpr double kWholeFace = 1e9;  // a cell larger than any face: one quad a face
  AddWallX(mesh, lo.x, lo.z, hi.z, lo.y, hi.y, -1, kWholeFace, SurfaceMap({-1, 0, 0}, perUnit));
  AddWallX(mesh, hi.x, lo.z, hi.z, lo.y, hi.y, +1, kWholeFace, SurfaceMap({1, 0, 0}, perUnit));
  AddWallZ(mesh, lo.z, lo.x, hi.x, lo.y, hi.y, -1, kWholeFace, SurfaceMap({0, 0, -1}, perUnit));
  AddWallZ(mesh, hi.z, lo.x, hi.x, lo.y, hi.y, +1, kWholeFace, SurfaceMap({0, 0, 1}, perUnit));
  AddFloorY(mesh, lo.y, lo.x, hi.x, lo.z, hi.z, -1, kWholeFace, SurfaceMap({0, -1, 0}, perUnit));
  AddFloorY(mesh, hi.y, lo.x, hi.x, lo.z, hi.z, +1, kWholeFace, SurfaceMap({0, 1, 0}, perUnit));
}

void AddStairTreads(MeshBuilder& mesh, const StairFlight& flight, double perUnit) {
  // s runs along the climb, so with a board a quarter unit wide each tread is one board.
  const PlanarMap boards = {.sAxis = {0, 0, perUnit}, .tAxis = {perUnit, 0, 0}, .sOffset = -flight.zFirstRiser * perUnit};
  // One tread fewer than there are steps, because the top riser ends at the landing. Three steps
  // give two treads, at rise and 2 × rise.
  for (int k = 0; k + 1 < flight.steps; ++k)
    AddFloorY(mesh, flight.rise * (k + 1), -flight.halfWidth, flight.halfWidth, flight.RiserZ(k),
              flight.RiserZ(k + 1), +1, 1.0, boards);
}

void AddStairRisers(MeshBuilder& mesh, const StairFlight& flight, double perUnit) {
  const PlanarMap boards = {.sAxis = {0, perUnit, 0}, .tAxis = {perUnit, 0, 0}};
  // All the risers, including the one up to the landing: with 3 steps of 0.5 they span 0 to 0.5,
  // 0.5 to 1 and 1 to 1.5.
  for (int k = 0; k < flight.steps; ++k)
    AddWallZ(mesh, flight.RiserZ(k), -flight.halfWidth, flight.halfWidth, flight.rise * k,
             flight.rise * (k + 1), -1, 1.0, boards);
}

// One upright panel under each tread, from y = 0 to the tread's height, ending at LandingZ. `side`
// gives both the position and the facing, so it must be +1 or −1.
void AddStairSide(MeshBuilder& mesh, const StairFlight& flight, int side, const PlanarMap& map) {
  for (int k = 0; k + 1 < flight.steps; ++k)
    AddWallX(mesh, side * flight.halfWidth, flight.RiserZ(k), flight.RiserZ(k + 1), 0,
             flight.rise * (k + 1), side, 1.0, map);
}

std::vector<double> GradedLines(double fineHalf, double fineStep, double outerHalf, double growth) {
  std::vector<double> positive;
  const int fine = int(std::lround(fineHalf / fineStep));
  for (int k = 1; k <= fine; ++k) positive.push_back(k * fineStep);
  // Each step grows before it is taken. With fineHalf 1, fineStep 0.5, outerHalf 5 and growth 2,
  // the fine lines are 0.5 and 1, then comes 2; the next would be 4, but half its step of 2
  // reaches 5, so it moves there. A growth of at least 1 ensures the loop ends. If the fine lines
  // already reach outerHalf, nothing is added.
  double step = fineStep, at = fine * fineStep;
  while (at < outerHalf) {
    step *= growth;
    at = at + step;
    // Do not leave a sliver before the edge: the last step may stretch by half.
    if (at + step * 0.5 >= outerHalf) at = outerHalf;
    positive.push_back(at);
  }
  std::vector<double> lines;
  // Mirrored backwards, so the finished list ascends and holds 0 once. AddGrid and AddQuadGrid
  // need ascending lines for their winding to match `facing`.
  for (auto it = positive.rbegin(); it != positive.rend(); ++it) lines.push_back(-*it);
  lines.push_back(0);
  lines.insert(lines.end(), positive.begin(), positive.end());
  return lines;
}

// Gives cells + 1 lines: half 1 with 4 cells is −1, −0.5, 0, 0.5, 1. `cells` must be positive, as
// it divides.
std::vector<double> EvenLines(double half, int cells) {
  std::vector<double> lines;
  for (int i = 0; i <= cells; ++i) lines.push_back(-half + 2 * half * i / cells);
  return lines;
}

// Neighbouring cells share vertices, numbered x first and then z. `facing` is also the normal's y,
// so it must be exactly +1 or −1.
void AddGrid(MeshBuilder& mesh, const std::vector<double>& xs, const std::vector<double>& zs,
             double y, int facing, double perUnit) {
  const uint32_t base = static_cast<uint32_t>(mesh.vertices().size());
  for (double z : zs)
    for (double x : xs) mesh.Add({x, y, z}, {0, double(facing), 0}, x * perUnit, z * perUnit);
  const size_t columns = xs.size();
  const auto at = [&](size_t i, size_t j) { return base + uint32_t(j * columns + i); };
  for (size_t j = 0; j + 1 < zs.size(); ++j) {
    for (size_t i = 0; i + 1 < columns; ++i) {
      const uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      // Wound for facing up (swapped below for facing down); diagonals alternate.
      uint32_t t1[3] = {a, c, b}, t2[3] = {a, d, c};
      // Even cells are split from a to c, odd ones from b to d: the triangles become a d b and b d
      // c, which still wind upwards.
      if ((i + j) % 2 == 1) {
        t1[1] = d;
        t2[0] = b;
      }
      if (facing > 0) {
        mesh.Triangle(t1[0], t1[1], t1[2]);
        mesh.Triangle(t2[0], t2[1], t2[2]);
      } else {
        // Swapping the last two corners reverses the winding and leaves the diagonal where it was.
        mesh.Triangle(t1[0], t1[2], t1[1]);
        mesh.Triangle(t2[0], t2[2], t2[1]);
      }
    }
  }
}

// Vertices are laid out as in AddGrid, but texture coordinates come from a PlanarMap, which lets
// the pattern be turned or shifted.
void AddQuadGrid(MeshBuilder& mesh, const std::vector<double>& xs, const std::vector<double>& zs,
                 double y, int facing, const PlanarMap& map) {
  const uint32_t base = static_cast<uint32_t>(mesh.vertices().size());
  for (double z : zs) {
    for (double x : xs) {
      const Vec3 p = {x, y, z};
      mesh.Add(p, {0, double(facing), 0}, Dot(p, map.sAxis) + map.sOffset,
               Dot(p, map.tAxis) + map.tOffset);
    }
  }
  const size_t columns = xs.size();
  const auto at = [&](size_t i, size_t j) { return base + uint32_t(j * columns + i); };
  for (size_t j = 0; j + 1 < zs.size(); ++j) {
    for (size_t i = 0; i + 1 < columns; ++i) {
      // x then z turns clockwise seen from above.
      if (facing > 0)
        mesh.Quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
      else
        mesh.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
}
