// Lamps, drawn unlit: the beam chamber's glowing sphere and beams (Light00), and the swinging
// lamp's bulb and shade in the underground passage (Light01).
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"

// Light00: bright warm light with drifting brighter filaments; the beams add it faintly, the
// lamp's sphere shows it at full strength.
Image MakeBeamLight(int width, int height) {
  Image image(width, height);
  const Palette glow = {{0.0f, Hex(0xd98a3a)}, {0.4f, Hex(0xf2c27a)}, {0.75f, Hex(0xfff0cf)}, {1.0f, Hex(0xffffff)}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float wu = u + Fbm(u, v, 2, 4, 901) * 0.2f, wv = v + Fbm(u, v, 2, 4, 902) * 0.2f;
      const float filaments = std::pow(Ridged(wu, wv, 3, 5, 903, 0.5f), 3.0f);
      const float body = 0.5f + 0.5f * Fbm(wu, wv, 2, 5, 904);
      image.at(x, y) = glow(Clamp01(0.45f + body * 0.3f + filaments * 0.5f));
    }
  }
  return image;
}

// Light01: amber reeded glass lit from inside: bright ribs, darker grooves, seed bubbles.
Image MakeLampGlass(int width, int height) {
  constexpr int kRibs = 8;
  Image image(width, height);
  const Palette amber = {{0.0f, Hex(0x5a2406)}, {0.35f, Hex(0xa8500f)}, {0.7f, Hex(0xe89a2e)}, {1.0f, Hex(0xffe3a0)}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      // The ribs wobble a little, as blown glass does.
      const float wobble = Fbm(u, v, 2, 3, 911) * 0.02f;
      const float rib = 0.5f + 0.5f * std::cos((u + wobble) * kRibs * 2 * kPi);
      const float heat = 0.5f + 0.5f * Fbm(u, v, 3, 4, 912);
      float tone = 0.25f + rib * 0.45f + heat * 0.3f;
      // Seed bubbles: tiny bright rings.
      const CellSample bubble = Cellular(u, v, 24, 913, 1.0f);
      const float size = 0.08f + 0.1f * HashToUnit(bubble.id);
      if ((bubble.id & 7) == 0) tone += std::exp(-std::pow((bubble.nearest - size) / 0.03f, 2.0f)) * 0.35f;
      image.at(x, y) = amber(Clamp01(tone));
    }
  }
  return image;
}
