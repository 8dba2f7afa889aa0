// Per-frame CPU cost of the meshes recomputed every frame, against the plain formulas they must
// reproduce:
//   - TerrainMesh::Reshape on the meadow's ground (Grid01: 129 × 129 vertices over ±16);
//   - the beam chamber's darkness, ClearFog + AddBeamFog + AddColumnShadows on the floor and the
//     ceiling (Grid02, Grid03: a 0.1 mesh over ±5 with cells growing by a fifth out to ±48,
//     151 × 151 vertices each), as the chamber does every frame.
// Prints microseconds per frame for both versions, their ratio, and the largest difference
// between their results.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "assets/mesh_beam_projector.h"
#include "assets/mesh_fog_grid.h"
#include "assets/mesh_terrain.h"
#include "base/speed_switches.h"
#include "tools/forge/meshes/shapes.h"

namespace {

// A flat grid over lines × lines (the forge's EvenLines and GradedLines, as in the meshes' files).
void FillGrid(MeshData& mesh, const std::vector<double>& lines, double y) {
  for (double z : lines)
    for (double x : lines) {
      mesh.positions.insert(mesh.positions.end(), {x, y, z});
      mesh.normals.insert(mesh.normals.end(), {0, 1, 0});
      mesh.texCoords.insert(mesh.texCoords.end(), {x, z});
    }
  mesh.vertexCount = static_cast<uint32_t>(lines.size() * lines.size());
}

// Processor time of this thread in microseconds: on shared cores the wall clock also counts the
// time other programs run.
double ThreadMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec * 1e-3;
}

// Runs `frame(i)` for `frames` frames and returns microseconds per frame (best of three rounds).
double MicrosPerFrame(int frames, const std::function<void(int)>& frame) {
  double best = 1e300;
  for (int round = 0; round < 3; ++round) {
    const double start = ThreadMicros();
    for (int i = 0; i < frames; ++i) frame(i);
    best = std::min(best, (ThreadMicros() - start) / frames);
  }
  return best;
}

// ---- plain formulas ----

// Reshape with its speed switch off: TerrainWaveHeight per vertex.
void PlainReshape(TerrainMesh& mesh, double x, double z) {
  SpeedSwitch.terrainReshapeFromTables = false;
  mesh.Reshape(x, z);
  SpeedSwitch.terrainReshapeFromTables = true;
}

// AddBeamFog with its speed switch off (AngleToNearestBeam per vertex), then the columns' shadows
// by the formula, 18 line tests per vertex.
void PlainChamberFog(FogGridMesh& grid, const BeamProjector& projector, double lx, double lz) {
  grid.ClearFog();
  SpeedSwitch.beamFogFromTables = false;
  grid.AddBeamFog(projector);
  SpeedSwitch.beamFogFromTables = true;
  for (uint32_t i = 0; i < grid.vertexCount; ++i) {
    const double vx = grid.positions[3 * i], vz = grid.positions[3 * i + 2];
    const double ex = lx - vx, ez = lz - vz, n = ex * ex + ez * ez;
    for (const ShadowColumn& q : kShadowColumns) {
      const double t = ((q.x - vx) * ex + (q.z - vz) * ez) / n;
      const double dist = std::hypot(vx + t * ex - q.x, vz + t * ez - q.z);
      if (dist < 0.1 && t > 0 && t < 1)
        grid.fog[i] += (1 - (10 * dist) * (10 * dist)) / (2 * std::hypot(q.x - vx, q.z - vz) + 1);
    }
  }
}

void ShowChamberFog(FogGridMesh& grid, const BeamProjector& projector, double lx, double lz) {
  grid.ClearFog();
  grid.AddBeamFog(projector);
  grid.AddColumnShadows(lx, 0, lz);
}

double MaxDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

// The lamp's path and spin at frame i of a 60 Hz run.
void LampAt(int i, BeamProjector& projector, double& lx, double& lz) {
  const double t = i / 60.0;
  lx = 4 * std::sin(0.3 * t);
  lz = 2 * std::sin(0.3 * t);
  projector.SetPose(lx, 0, lz, 0.4 * t);
}

}  // namespace

int main() {
  // Terrain.
  TerrainMesh fast, plain;
  FillGrid(fast, EvenLines(16, 128), 0);
  FillGrid(plain, EvenLines(16, 128), 0);
  const auto scroll = [](int i, double& x, double& z) {
    x = 0.3 * std::sin(i / 60.0);
    z = -0.8 * i / 60.0;
  };
  const int frames = 300;
  const double reshapeFast = MicrosPerFrame(frames, [&](int i) {
    double x, z;
    scroll(i, x, z);
    fast.Reshape(x, z);
  });
  const double reshapePlain = MicrosPerFrame(frames, [&](int i) {
    double x, z;
    scroll(i, x, z);
    PlainReshape(plain, x, z);
  });
  double reshapeDiff = 0;
  for (int i : {0, 77, 299, 5000}) {
    double x, z;
    scroll(i, x, z);
    fast.Reshape(x, z);
    PlainReshape(plain, x, z);
    reshapeDiff = std::max({reshapeDiff, MaxDifference(fast.positions, plain.positions),
                            MaxDifference(fast.texCoords, plain.texCoords)});
  }

  // Chamber floor and ceiling.
  const std::vector<double> chamber = GradedLines(5, 0.1, 48, 1.2);
  FogGridMesh floorFast, ceilingFast, floorPlain, ceilingPlain;
  for (FogGridMesh* g : {&floorFast, &floorPlain}) FillGrid(*g, chamber, -0.5);
  for (FogGridMesh* g : {&ceilingFast, &ceilingPlain}) FillGrid(*g, chamber, 0.5);
  for (FogGridMesh* g : {&floorFast, &ceilingFast, &floorPlain, &ceilingPlain})
    g->fog.assign(g->vertexCount, 0.0);
  BeamProjector projector;
  const double fogFast = MicrosPerFrame(frames, [&](int i) {
    double lx, lz;
    LampAt(i, projector, lx, lz);
    ShowChamberFog(floorFast, projector, lx, lz);
    ShowChamberFog(ceilingFast, projector, lx, lz);
  });
  const double fogPlain = MicrosPerFrame(frames, [&](int i) {
    double lx, lz;
    LampAt(i, projector, lx, lz);
    PlainChamberFog(floorPlain, projector, lx, lz);
    PlainChamberFog(ceilingPlain, projector, lx, lz);
  });
  // The parts, for where the time goes.
  const double beamOnly = MicrosPerFrame(frames, [&](int i) {
    double lx, lz;
    LampAt(i, projector, lx, lz);
    floorFast.AddBeamFog(projector);
    ceilingFast.AddBeamFog(projector);
  });
  const double shadowsOnly = MicrosPerFrame(frames, [&](int i) {
    double lx, lz;
    LampAt(i, projector, lx, lz);
    floorFast.AddColumnShadows(lx, 0, lz);
    ceilingFast.AddColumnShadows(lx, 0, lz);
  });
  double fogDiff = 0;
  for (int i = 0; i < 2700; i += 37) {  // the chamber's 45 s
    double lx, lz;
    LampAt(i, projector, lx, lz);
    ShowChamberFog(floorFast, projector, lx, lz);
    PlainChamberFog(floorPlain, projector, lx, lz);
    ShowChamberFog(ceilingFast, projector, lx, lz);
    PlainChamberFog(ceilingPlain, projector, lx, lz);
    fogDiff = std::max({fogDiff, MaxDifference(floorFast.fog, floorPlain.fog),
                        MaxDifference(ceilingFast.fog, ceilingPlain.fog)});
  }

  std::printf("%-44s %10s %10s %7s %12s\n", "per frame", "show µs", "plain µs", "ratio", "max diff");
  std::printf("%-44s %10.1f %10.1f %7.2f %12.3g\n", "Reshape, Grid01 (16641 vertices)",
              reshapeFast, reshapePlain, reshapePlain / reshapeFast, reshapeDiff);
  std::printf("%-44s %10.1f %10.1f %7.2f %12.3g\n",
              ("chamber fog, Grid02 + Grid03 (2 × " + std::to_string(floorFast.vertexCount) + ")").c_str(),
              fogFast, fogPlain, fogPlain / fogFast, fogDiff);
  std::printf("%-44s %10.1f\n", "  of which AddBeamFog", beamOnly);
  std::printf("%-44s %10.1f\n", "  of which AddColumnShadows", shadowsOnly);
  std::printf("%-44s %10.1f\n", "together", reshapeFast + fogFast);
  return 0;
}
