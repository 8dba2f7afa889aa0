#include "assets/mesh_fog_grid.h"

#include <algorithm>
#include <cmath>

#include "assets/mesh_beam_projector.h"
#include "assets/mesh_draw.h"

const ShadowColumn kShadowColumns[kShadowColumnCount] = {
    {-1, 4}, {-1, 3}, {-1, 2}, {-1, 1}, {-1, 0}, {-1, -1}, {-1, -2}, {-1, -3}, {-1, -4},
    {1, 4},  {1, 3},  {1, 2},  {1, 1},  {1, 0},  {1, -1},  {1, -2},  {1, -3},  {1, -4},
};

namespace {
constexpr double kBeamHalfAngle = 0.6;
constexpr double kColumnRadius = 0.1;
}  // namespace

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
  // An axis value π/2 − tan(c) stays above the half angle (and unfolded) while
  // |c| < atan(π/2 − halfAngle) ≈ 0.7704. Most vertices lie in no beam: for them a cheap test on
  // c² decides, with a margin far beyond rounding, and the tangents are taken only near a beam.
  // The frame is orthonormal, so at most one axis can pass the test.
  const double nearCosine = std::atan(3.141592653589793 / 2 - kBeamHalfAngle) * (1 - 1e-6);
  const double nearCosine2 = nearCosine * nearCosine;
  double nearLength2[3];
  for (int k = 0; k < 3; ++k) nearLength2[k] = nearCosine2 * frame.length2[k];

  const double* p = positions.data();
  for (uint32_t i = 0; i < vertexCount; ++i, p += 3) {
    const double dx = p[0] - projector.x, dy = p[1] - projector.y, dz = p[2] - projector.z;
    const double d2 = dx * dx + dy * dy + dz * dz;
    bool nearBeam = false;
    for (int k = 0; k < 3; ++k) {
      const double* axis = frame.axis[k];
      const double dot = axis[0] * dx + axis[1] * dy + axis[2] * dz;
      nearBeam |= !(dot * dot < nearLength2[k] * d2);  // also true for NaN
    }
    if (!nearBeam) {
      fog[i] = 0.5;
      continue;
    }
    const double a = frame.AngleToNearestBeam(projector.x, projector.y, projector.z, p[0], p[1],
                                              p[2], kBeamHalfAngle);
    if (a > kBeamHalfAngle) {
      fog[i] = 0.5;
    } else {
      const double r = a * 1.6666666666666667;  // a / 0.6
      fog[i] += 0.5 * (r * r);
    }
  }
}

void FogGridMesh::AddColumnShadows(double lightX, double /*lightY*/, double lightZ) {
  const double* p = positions.data();
  for (uint32_t i = 0; i < vertexCount; ++i, p += 3) {
    const double vx = p[0], vz = p[2];
    const double ex = lightX - vx, ez = lightZ - vz;  // e = L − V
    const double n = ex * ex + ez * ez;
    double shade = fog[i];
    for (const ShadowColumn& q : kShadowColumns) {
      const double qx = q.x - vx, qz = q.z - vz;  // Q − V
      const double along = qx * ex + qz * ez;
      // 0 < along / n < 1 needs 0 < along < n; the division is done only for those.
      if (!(along > 0 && along < n)) continue;
      const double t = along / n;
      if (!(t < 1)) continue;
      const double fx = vx + t * ex - q.x, fz = vz + t * ez - q.z;
      const double dist = std::sqrt(fx * fx + fz * fz);
      if (!(dist < kColumnRadius)) continue;
      const double s = 10 * dist;
      shade += (1 - s * s) / (2 * std::sqrt(qx * qx + qz * qz) + 1);
    }
    fog[i] = shade;
  }
}
