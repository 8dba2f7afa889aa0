// Wood: planks sawn along the trunk show growth rings as long stripes that bend around knots.
// The grain runs along v (down the picture); stretching the noise by whole factors keeps it tiling.
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/surface.h"

namespace {
// Ring pattern of a plank at (across, u, v): 0 in early wood, 1 in the dark late-wood lines.
float GrowthRings(float across, float u, float v, float rings, uint32_t seed) {
  const float warp = Fbm(u * 2, v, 2, 4, seed) * 0.12f + GradientNoise(u * 4, v, 3, seed + 1) * 0.04f;
  const float ring = (across + warp) * rings;
  const float phase = ring - std::floor(ring);
  // Early wood brightens slowly across a ring, late wood is a narrow dark line at its end.
  return SmoothStep(0.3f, 0.85f, phase) * 0.5f + SmoothStep(0.8f, 0.93f, phase) * (1 - SmoothStep(0.93f, 1.0f, phase)) * 0.5f;
}
}  // namespace

// Ground00: oak planks of a door, four per tile, with grain, a few knots and dark seams.
Image MakeDoorPlanks(int width, int height) {
  constexpr int kPlanks = 4;
  const Palette oak = {{0.0f, Hex(0x6a4526)}, {0.5f, Hex(0x8c5f35)}, {1.0f, Hex(0xa97a47)}};
  Image albedo(width, height);
  Field heights(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const int plank = int(u * kPlanks);
      const float across = u * kPlanks - plank;
      const uint32_t seed = 601 + plank * 7;
      // Knots: a few cells per plank pull the rings into eyes around them.
      const CellSample knot = Cellular(u, v, 3, seed + 3, 0.8f);
      const float knotWeight = knot.id % 3 == 0 ? 1.0f : 0.0f;  // only some cells hold a knot
      const float knotPull = std::exp(-knot.nearest * knot.nearest * 30) * 0.12f * knotWeight;
      const float rings = GrowthRings(across + HashUnit(plank, 0, 602) * 3 + knotPull, u, v, 14, seed);
      const float fibres = GradientNoise(u * 16, v, 4, seed + 5) * 0.5f + GradientNoise(u * 64, v, 4, seed + 6) * 0.5f;
      const float tone = 0.5f + 0.5f * Fbm(u * 4, v, 2, 3, seed + 4);
      Rgb wood = oak(tone) * (1 - rings * 0.3f) * (1 + fibres * 0.06f);
      wood = Mix(wood, Hex(0x3a2412), std::exp(-knot.nearest * knot.nearest * 900) * 0.9f * knotWeight);
      // Seams between planks: dark, sunk, slightly uneven.
      const float seam = std::min(across, 1 - across) / kPlanks + Fbm(u, v, 16, 2, 603) * 0.0015f;
      const float inside = SmoothStep(0.0015f, 0.006f, seam);
      albedo.at(x, y) = Mix(Hex(0x1e130a), wood * (0.94f + 0.1f * ValueNoise(u * 16, v, 64, 604)), inside);
      heights.at(x, y) = inside * (1 - rings * 0.05f);
    }
  }
  return LitSurface(albedo, heights, width / 96.0f, 0.55f);
}

// UnderWood00: old weathered timber, grey-brown, split along the grain.
Image MakeRoughTimber(int width, int height) {
  const Palette timber = {{0.0f, Hex(0x3b2e22)}, {0.45f, Hex(0x5a4634)}, {0.8f, Hex(0x6e5d4b)}, {1.0f, Hex(0x83776a)}};
  Image albedo(width, height);
  Field heights(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float rings = GrowthRings(u, u, v, 10, 611);  // a whole number of rings: wraps
      // Cracks: narrow ridges of a noise stretched hard along the grain.
      const float crackLine = 1 - std::fabs(GradientNoise(u * 12, v + Fbm(u, v, 4, 3, 616) * 0.05f, 2, 612));
      const float crack = SmoothStep(0.96f, 0.995f, crackLine) * SmoothStep(0.0f, 0.3f, Fbm(u * 2, v, 2, 3, 617));
      const float weather = 0.5f + 0.5f * Fbm(u * 3, v, 3, 5, 613);
      Rgb wood = timber(Clamp01(weather * 0.9f + 0.1f - rings * 0.25f));
      wood = wood * (0.9f + 0.2f * GradientNoise(u * 24, v, 4, 614));
      albedo.at(x, y) = Mix(wood, Hex(0x140e09), crack);
      heights.at(x, y) = -crack * 0.8f - rings * 0.15f + Fbm(u * 8, v, 4, 3, 615) * 0.1f;
    }
  }
  return LitSurface(albedo, heights, width / 40.0f, 0.5f);
}
