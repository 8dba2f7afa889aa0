// Metal for the gear machine (brushed steel, brass, engine-turned dark steel) and the riveted
// plates that line the greetings room.
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/surface.h"

namespace {
// Brushing: fine streaks along u (noise stretched across v by a whole factor, so it tiles).
float Brushed(float u, float v, uint32_t seed) {
  // The finest term has several lattice rows per pixel row, so neighbouring rows are unrelated
  // while each stays smooth along u: the look of a brushed sheet.
  return GradientNoise(u, v * 16, 2, seed) * 0.35f + GradientNoise(u, v * 64, 4, seed + 1) * 0.25f +
         GradientNoise(u * 2, v * 256, 4, seed + 2) * 0.4f;
}

// Engine turning (perlage): rows of overlapping swirled discs, each brushed in circles.
float EngineTurned(float u, float v, int discs) {
  float best = 0;
  const float x = u * discs, y = v * discs;
  // Later discs (right, then lower) lie over earlier ones: the last one covering the point wins.
  for (int j = int(std::floor(y)) - 1; j <= int(std::floor(y)) + 1; ++j) {
    for (int i = int(std::floor(x)) - 1; i <= int(std::floor(x)) + 1; ++i) {
      const float cx = i + 0.5f + (j % 2 ? 0.5f : 0.0f), cy = j + 0.5f;
      const float dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
      if (r > 0.8f) continue;
      // Circular brushing reflects the light in a bright bow across each disc, dimmer at the
      // sides, with fine concentric tool rings.
      const float angle = std::atan2(dy, dx);
      best = 0.55f + 0.35f * std::cos(2 * (angle - 0.8f)) + 0.1f * std::sin(r * 140);
    }
  }
  return best;
}
}  // namespace

// Metal00 (brushed steel), Metal01 (brass), Metal02 (engine-turned dark steel).
Image MakeMetal(int width, int height, int variant) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float stains = Fbm(u, v, 3, 5, 701 + variant);
      switch (variant) {
        case 0: {
          const float brush = Brushed(u, v, 710);
          const Palette steel = {{0.0f, Hex(0x6b7078)}, {0.5f, Hex(0xa4a9b0)}, {1.0f, Hex(0xd5d9de)}};
          image.at(x, y) = steel(Clamp01(0.55f + brush * 0.35f + stains * 0.2f));
          break;
        }
        case 1: {
          const float brush = Brushed(u, v, 720);
          const Palette brass = {{0.0f, Hex(0x6e5020)}, {0.45f, Hex(0xb08a3e)}, {0.8f, Hex(0xd9b866)}, {1.0f, Hex(0xf0dc9a)}};
          Rgb colour = brass(Clamp01(0.55f + brush * 0.3f + stains * 0.25f));
          // Patina: dull green-brown blotches where a noise peaks.
          const float patina = SmoothStep(0.35f, 0.6f, Fbm(u, v, 4, 5, 721));
          image.at(x, y) = Mix(colour, Hex(0x6d6a45), patina * 0.45f);
          break;
        }
        default: {
          const float swirl = EngineTurned(u, v, 8);
          const Palette dark = {{0.0f, Hex(0x2f3338)}, {0.5f, Hex(0x565c64)}, {1.0f, Hex(0x8e959e)}};
          image.at(x, y) = dark(Clamp01(swirl * 0.7f + 0.15f + stains * 0.15f + Brushed(u, v, 730) * 0.08f));
          break;
        }
      }
    }
  }
  return image;
}

// GreetsWalls00: four big painted steel plates per tile, riveted along their edges, with
// scratches and rust bleeding from the rivets.
Image MakeRivetedPlates(int width, int height) {
  constexpr int kPlates = 2;         // per side of the tile
  constexpr int kRivetsPerSide = 12;  // along each plate edge
  Image albedo(width, height);
  Field heights(width, height);
  const Palette paint = {{0.0f, Hex(0x232a33)}, {0.5f, Hex(0x35404c)}, {1.0f, Hex(0x4a5664)}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const int px = int(u * kPlates), py = int(v * kPlates);
      const float fu = u * kPlates - px, fv = v * kPlates - py;
      const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));  // in plates
      const float plate = SmoothStep(0.004f, 0.012f, edge);
      // Rivets on a line 0.035 plates in from every edge.
      float rivet = 0;
      const float inset = 0.035f;
      for (int side = 0; side < 4; ++side) {
        const float along = side < 2 ? fu : fv;
        const float from = side == 0 ? fv : side == 1 ? 1 - fv : side == 2 ? fu : 1 - fu;
        const float slot = std::round(along * kRivetsPerSide - 0.5f) + 0.5f;
        const float dAlong = (along * kRivetsPerSide - slot) / kRivetsPerSide;
        const float d = std::sqrt(dAlong * dAlong + (from - inset) * (from - inset));
        rivet = std::max(rivet, 1 - SmoothStep(0.008f, 0.013f, d));
      }
      const float tone = 0.5f + 0.5f * Fbm(u, v, 4, 5, 740 + px + 3 * py);
      Rgb colour = paint(Clamp01(tone + HashUnit(px, py, 741) * 0.2f - 0.1f));
      // Scratches: thin bright ridges of a warped noise, showing bare metal.
      const float scratch = SmoothStep(0.965f, 0.995f, Ridged(u + Fbm(u, v, 8, 2, 742) * 0.02f, v, 12, 2, 743));
      colour = Mix(colour, Hex(0x8e949a), scratch * 0.6f);
      // Rust streaks run down from the rivet lines.
      const float rust = SmoothStep(0.35f, 0.75f, Fbm(u * 8, v, 2, 4, 744)) * SmoothStep(0.6f, 0.0f, fv) * 0.35f;
      colour = Mix(colour, Hex(0x6b3b22), rust);
      colour = Mix(colour, Hex(0x7e858c), rivet);
      albedo.at(x, y) = Mix(Hex(0x101316), colour, plate);
      heights.at(x, y) = plate + rivet * 0.6f;
    }
  }
  return LitSurface(albedo, heights, width / 64.0f, 0.5f);
}
