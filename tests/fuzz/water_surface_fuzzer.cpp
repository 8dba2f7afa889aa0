// Any bytes as the water temple's pool (Water00.gm): WaterSurface's Load, which prepares per-vertex
// samples and ripple tables from the positions, then Update at moments that start, age and renew
// the drops' ripples. Coordinates from a file can be anything (NaN, infinities, 1e308).
#include <cstddef>
#include <cstdint>

#include "base/random.h"
#include "render/water_surface.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch().Write("Water.gm", data, size);
  SetMeshDirectory(Scratch().path);
  ResetRandom();  // the drops are placed from the one random source: the same input, the same run
  WaterSurface water;
  if (!water.Load("Water.gm")) Require(water.vertexCount == 0 && water.positions.empty());
  for (double t : {0.0, 0.5, 3.25, 3.5, 9.75}) water.Update(t);
  Require(water.positions.size() == 3ull * water.vertexCount && water.normals.size() == 3ull * water.vertexCount);
  return 0;
}
