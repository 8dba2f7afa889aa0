#include "tools/forge/pictures/surface.h"

#include <cmath>

#include "tools/forge/pictures/noise.h"

BlockSample RunningBond(float u, float v, int rows, int perRow, float spread, uint32_t seed) {
  BlockSample sample;
  const float rowPosition = v * rows;
  const int row = int(std::floor(rowPosition));
  const int wrappedRow = ((row % rows) + rows) % rows;
  const float stagger = HashUnit(wrappedRow, 0, seed);
  // Joint k of this course sits at k + jitter(k), in block units after removing the stagger.
  auto joint = [&](int k) {
    const int wrapped = ((k % perRow) + perRow) % perRow;
    return k + (HashUnit(wrapped, wrappedRow, seed + 1) - 0.5f) * spread;
  };
  const float t = u * perRow - stagger;
  int k = int(std::floor(t));
  if (t < joint(k)) --k;
  else if (t >= joint(k + 1)) ++k;
  const float left = joint(k), right = joint(k + 1);
  const float fracV = rowPosition - row;
  sample.row = wrappedRow;
  sample.id = HashPoint(((k % perRow) + perRow) % perRow, wrappedRow, seed + 2);
  sample.localU = (t - left) / (right - left);
  sample.localV = fracV;
  sample.blockWidth = (right - left) / perRow;
  sample.edge = std::min(std::min(t - left, right - t) / perRow, std::min(fracV, 1 - fracV) / rows);
  return sample;
}

Image LitSurface(const Image& albedo, const Field& heights, float relief, float ambient) {
  constexpr float kLightX = -0.45f, kLightY = -0.6f, kLightZ = 0.66f;  // from the upper left
  const Field diffuse = ShadeHeights(heights, relief, kLightX, kLightY, kLightZ);
  // A flat surface under that light gets about kLightZ: scale so flat parts keep their albedo.
  Image lit(albedo.width, albedo.height);
  for (size_t i = 0; i < lit.pixels.size(); ++i)
    lit.pixels[i] = albedo.pixels[i] * (ambient + (1 - ambient) * diffuse.values[i] / kLightZ);
  return lit;
}
