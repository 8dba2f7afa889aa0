// Per-frame CPU cost of WaterSurface::Update against the plain formula it must reproduce: three
// Height calls per vertex, each over every drop.
//
// Grids: the show's pool (Water00 as the forge makes it: 91 × 91 vertices over [−0.45, 0.45]²,
// just larger than the basin of radius 0.425, cells of 0.01) and a finer 129 × 129 one (about 7
// vertices to a ripple wavelength, 2π/128 ≈ 0.049). Each goes through a .gm file and Load, as in
// the show. The drops start from the show's random state (the particle spray's 2048 draws first),
// and 12 s of frames at 60 Hz see every drop renewed at least twice. Prints microseconds per
// frame for both, their ratio, the slowest frame, and the largest difference between the two in
// every array. Times are the thread's CPU time, so other programs on the machine do not count.
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/mesh_file.h"
#include "base/random.h"
#include "render/water_surface.h"
#include "tests/support/plain_water_update.h"

namespace {

constexpr double kHalfWidth = 0.45;

MeshData Grid(int side) {
  MeshData mesh;
  mesh.vertexCount = side * side;
  for (int row = 0; row < side; ++row)
    for (int col = 0; col < side; ++col) {
      const double x = -kHalfWidth + 2 * kHalfWidth * col / (side - 1);
      const double z = -kHalfWidth + 2 * kHalfWidth * row / (side - 1);
      mesh.positions.insert(mesh.positions.end(), {x, 0.0, z});
      mesh.normals.insert(mesh.normals.end(), {0.0, 1.0, 0.0});
      mesh.texCoords.insert(mesh.texCoords.end(), {x, z});
    }
  for (int row = 0; row + 1 < side; ++row)
    for (int col = 0; col + 1 < side; ++col) {
      const uint32_t a = row * side + col, b = a + 1, c = a + side, d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
  mesh.indexCount = static_cast<uint32_t>(mesh.indices.size());
  return mesh;
}

double CpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Both surfaces draw from the one generator: each gets it back where it left off.
void RestoreRandom(uint64_t drawCount) {
  ResetRandom();
  while (RandomDrawCount() < drawCount) NextRandom();
}

double MaxDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::fabs(a[i] - b[i]));
  return worst;
}

bool Run(const char* name, const std::string& file, int side) {
  if (!WriteMeshFile((MeshDirectory() + file).c_str(), MeshLayout::WithNormals, Grid(side)).ok()) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
  }
  RestoreRandom(2048);
  WaterSurface fast;
  uint64_t fastDraws = RandomDrawCount();
  RestoreRandom(2048);
  WaterSurface plain;
  uint64_t plainDraws = RandomDrawCount();
  if (!fast.Load(file.c_str()) || !plain.Load(file.c_str())) return false;

  double fastTime = 0, plainTime = 0;
  std::vector<double> fastFrames;
  double heightDiff = 0, normalDiff = 0, texDiff = 0;
  bool sameDrops = true;
  const int frames = 720;
  for (int f = 0; f < frames; ++f) {
    const double t = f / 60.0;
    RestoreRandom(fastDraws);
    double start = CpuMicroseconds();
    fast.Update(t);
    const double spent = CpuMicroseconds() - start;
    fastTime += spent;
    fastFrames.push_back(spent);
    fastDraws = RandomDrawCount();

    RestoreRandom(plainDraws);
    start = CpuMicroseconds();
    PlainWaterUpdate(plain, t);
    plainTime += CpuMicroseconds() - start;
    plainDraws = RandomDrawCount();

    heightDiff = std::max(heightDiff, MaxDifference(fast.positions, plain.positions));
    normalDiff = std::max(normalDiff, MaxDifference(fast.normals, plain.normals));
    texDiff = std::max(texDiff, MaxDifference(fast.texCoords, plain.texCoords));
    sameDrops = sameDrops && fastDraws == plainDraws &&
                std::memcmp(fast.drops, plain.drops, sizeof fast.drops) == 0;
  }
  const double fastUs = fastTime / frames, plainUs = plainTime / frames;
  std::sort(fastFrames.begin(), fastFrames.end());
  std::printf("%s: %u vertices, %d frames\n", name, fast.vertexCount, frames);
  std::printf("  plain formula  %8.1f us/frame\n", plainUs);
  std::printf("  Update         %8.1f us/frame  (%.1fx the plain formula's speed); median %.1f, "
              "slowest %.1f\n",
              fastUs, plainUs / fastUs, fastFrames[fastFrames.size() / 2], fastFrames.back());
  std::printf("  largest difference: height %.3g, normal %.3g, texture coordinate %.3g\n",
              heightDiff, normalDiff, texDiff);
  std::printf("  drops and random draws %s\n", sameDrops ? "identical" : "DIFFER");
  return sameDrops;
}

}  // namespace

int main() {
  char folder[] = "/tmp/water_bench_XXXXXX";
  if (!mkdtemp(folder)) return 1;
  SetMeshDirectory(std::string(folder) + "/");
  const bool ok = Run("pool 91 x 91 (as Water00)", "Pool.gm", 91) &&
                  Run("fine 129 x 129", "Fine.gm", 129);
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
