#include "assets/mesh_fog_grid.h"

#include <algorithm>
#include <cmath>

#include "assets/mesh_beam_projector.h"
#include "assets/mesh_draw.h"
#include "base/speed_switches.h"

const ShadowColumn kShadowColumns[kShadowColumnCount] = {
    {-1, 4}, {-1, 3}, {-1, 2}, {-1, 1}, {-1, 0}, {-1, -1}, {-1, -2}, {-1, -3}, {-1, -4},
    {1, 4},  {1, 3},  {1, 2},  {1, 1},  {1, 0},  {1, -1},  {1, -2},  {1, -3},  {1, -4},
};

namespace {
constexpr double kBeamHalfAngle = 0.6;
constexpr double kColumnRadius = 0.1;

// A vertex's darkness from its measure a: outside every beam 0.5, overwriting; inside
// 0.5 (a / 0.6)² added.
void AddBeamDarkness(double& fog, double a) {
  if (a > kBeamHalfAngle) {
    fog = 0.5;
  } else {
    const double r = a * 1.6666666666666667;  // a / 0.6
    fog += 0.5 * (r * r);
  }
}

// tan at the 129 points k/64 of [−1, 1].
struct TangentTable {
  double at[129];
  TangentTable() {
    for (int k = 0; k <= 128; ++k) at[k] = std::tan((k - 64) / 64.0);
  }
};
}  // namespace

double TableTangent(double x) {
  static const TangentTable table;
  if (!(std::abs(x) <= 1)) return std::tan(x);
  // x = x0 + h with x0 = k/64 and |h| ≤ 1/128: tan(x0 + h) = (tan x0 + tan h) / (1 − tan x0 tan h),
  // and tan h = h + h³/3 + 2h⁵/15 + 17h⁷/315 leaves out under 3e-21.
  const int k = static_cast<int>(x * 64 + 64.5) - 64;  // nearest, without a library call
  const double h = x - k / 64.0;
  const double h2 = h * h;
  const double tanH = h + h * h2 * (1.0 / 3 + h2 * (2.0 / 15 + h2 * (17.0 / 315)));
  const double tanX0 = table.at[k + 64];
  return (tanX0 + tanH) / (1 - tanX0 * tanH);
}

bool FogGridMesh::Load(const char* fileName) {
  const bool loaded = LoadMeshFile(fileName, MeshLayout::WithNormals, *this);
  fog.assign(vertexCount, 0.0);
  return loaded;
}

void FogGridMesh::Draw() const {
  DrawMeshArrays(*this, GL_TRIANGLES, true, fog.empty() ? nullptr : fog.data());
}

void FogGridMesh::ClearFog() { std::fill(fog.begin(), fog.end(), 0.0); }

void FogGridMesh::AddBeamFog(const BeamProjector& projector) {
  const BeamFrame frame = projector.Frame();
  if (!SpeedSwitch.beamFogFromTables) {
    const double* p = positions.data();
    for (uint32_t i = 0; i < vertexCount; ++i, p += 3)
      AddBeamDarkness(fog[i], frame.AngleToNearestBeam(projector.x, projector.y, projector.z, p[0], p[1],
                                                       p[2], kBeamHalfAngle));
    return;
  }
  // An axis value π/2 − tan(c) stays above the half angle (and unfolded) while
  // |c| < atan(π/2 − halfAngle) ≈ 0.7704. Most vertices lie in no beam: for them a test on c²
  // without root or tangent decides, with a margin far beyond rounding. The frame is orthonormal,
  // so at most one axis can pass it (two would need c1² + c2² ≥ 2 × 0.77² > 1), and the other
  // two values are then above the half angle: the one axis's value alone decides, computed as
  // AngleToNearestBeam does but with a table-based tangent (within a few units in the last place
  // of the library's, at a third of its cost: about 70 % of the floor lies in some beam).
  const double pi = 3.141592653589793;
  const double nearCosine = std::atan(pi / 2 - kBeamHalfAngle) * (1 - 1e-6);
  double nearLength2[3];
  for (int k = 0; k < 3; ++k) nearLength2[k] = nearCosine * nearCosine * frame.length2[k];

  const double* p = positions.data();
  for (uint32_t i = 0; i < vertexCount; ++i, p += 3) {
    const double dx = p[0] - projector.x, dy = p[1] - projector.y, dz = p[2] - projector.z;
    const double d2 = dx * dx + dy * dy + dz * dz;
    int nearAxis = -1, nearCount = 0;
    double nearDot = 0;
    for (int k = 0; k < 3; ++k) {
      const double* axis = frame.axis[k];
      const double dot = axis[0] * dx + axis[1] * dy + axis[2] * dz;
      if (!(dot * dot < nearLength2[k] * d2)) {  // also taken for NaN
        nearAxis = k;
        nearDot = dot;
        ++nearCount;
      }
    }
    double a;
    if (nearCount == 0) {
      fog[i] = 0.5;
      continue;
    } else if (nearCount == 1) {
      a = pi / 2 - TableTangent(nearDot / std::sqrt(frame.length2[nearAxis] * d2));
      if (a > pi - kBeamHalfAngle) a = pi - a;
    } else {  // only at the projector itself (d = 0) or for a frame that is not orthonormal
      a = frame.AngleToNearestBeam(projector.x, projector.y, projector.z, p[0], p[1], p[2],
                                   kBeamHalfAngle);
    }
    AddBeamDarkness(fog[i], a);
  }
}

void FogGridMesh::AddColumnShadows(double lightX, double /*lightY*/, double lightZ) {
  // Only columns near the segment from the vertex to the light can shade it, and the columns
  // stand in two rows (x = −1, then x = +1) at whole z from 4 down to −4. So per vertex and row:
  // the row must lie within the segment's x-range widened by the radius; the candidates are the
  // columns within the segment's z-range and within the radius of the point z* where the line
  // crosses the row (a column at distance |zq − z*| along the row is |zq − z*| |ex| / √n from the
  // line). The few candidates left are judged by the formula itself, in the table's order, so
  // every decision and every sum is the formula's; the ranges carry a margin far beyond rounding.
  constexpr double kReach = kColumnRadius + 1e-7;
  constexpr double kRowX[2] = {-1, 1};
  constexpr int kTopZ = 4, kBottomZ = -4;
  static_assert(kShadowColumnCount == 2 * (kTopZ - kBottomZ + 1));

  const double* p = positions.data();
  for (uint32_t i = 0; i < vertexCount; ++i, p += 3) {
    const double vx = p[0], vz = p[2];
    const double lowX = std::min(vx, lightX) - kReach, highX = std::max(vx, lightX) + kReach;
    const bool crossesLeft = lowX < kRowX[0] && kRowX[0] < highX;
    const bool crossesRight = lowX < kRowX[1] && kRowX[1] < highX;
    if (!crossesLeft && !crossesRight) continue;  // most of the floor: no row in the way

    const double ex = lightX - vx, ez = lightZ - vz;  // e = L − V
    const double n = ex * ex + ez * ez;
    // Whole z strictly inside the segment's z-range, clamped to the rows' extent (±5 keeps the
    // integer conversions below in range).
    const double zLow = std::max(std::min(vz, lightZ) - kReach, kBottomZ - 1.0);
    const double zHigh = std::min(std::max(vz, lightZ) + kReach, kTopZ + 1.0);
    const double slope = ex != 0 ? ez / ex : 0;
    const double halfWidth = ex != 0 ? kReach * std::sqrt(n) / std::abs(ex) * (1 + 1e-9) : 0;
    double shade = fog[i];
    for (int row = 0; row < 2; ++row) {
      if (!(row == 0 ? crossesLeft : crossesRight)) continue;
      const double rowX = kRowX[row];
      double from = zLow, to = zHigh;
      if (ex != 0) {
        const double zStar = vz + (rowX - vx) * slope;
        from = std::max(from, zStar - halfWidth);
        to = std::min(to, zStar + halfWidth);
      }
      if (!(from < to)) continue;
      // top = ⌈to⌉ − 1 and bottom = ⌊from⌋ + 1 for from, to in [−5, 5], by truncation of positive
      // values (the margins make an off-by-one at an exact integer harmless).
      const int top = std::min(kTopZ, 15 - static_cast<int>(16 - to));
      const int bottom = std::max(kBottomZ, static_cast<int>(from + 16) - 15);
      for (int zq = top; zq >= bottom; --zq) {
        const double qx = rowX - vx, qz = zq - vz;  // Q − V
        const double t = (qx * ex + qz * ez) / n;
        if (!(t > 0 && t < 1)) continue;
        const double fx = vx + t * ex - rowX, fz = vz + t * ez - zq;
        const double dist = std::sqrt(fx * fx + fz * fz);
        if (!(dist < kColumnRadius)) continue;
        const double s = 10 * dist;
        shade += (1 - s * s) / (2 * std::sqrt(qx * qx + qz * qz) + 1);
      }
    }
    fog[i] = shade;
  }
}
