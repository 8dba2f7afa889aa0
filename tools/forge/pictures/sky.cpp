// Sky pictures. The cloud layers are added (source squared) over the sky's colour gradient on two
// drifting spheres, so their gaps are pure black; the sun's disc, halo and flare discs are added
// as screen sprites, so they fade to black well inside their square's edges.
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"

namespace {

// Distance from the picture's centre, 1 at the middle of an edge.
float CentreDistance(int x, int y, int width, int height) {
  const float dx = (PixelU(x, width) - 0.5f) * 2, dy = (PixelV(y, height) - 0.5f) * 2;
  return std::sqrt(dx * dx + dy * dy);
}

// Fades a sprite to exact black before the square's edge so no seam of the quad shows.
float EdgeWindow(float r) { return 1 - SmoothStep(0.8f, 0.97f, r); }
}  // namespace

// Clouds00: high thin cirrus, streaked along one direction.
Image MakeCirrus(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      // Warp, then stretch: the streaks run along u (integer stretch factors keep the tiling).
      const float warp = Fbm(u, v, 3, 4, 71) * 0.08f;
      const float streak = Fbm(u + warp, (v + warp) * 2, 3, 6, 72, 0.55f);
      const float body = Fbm(u, v, 2, 5, 73);
      const float density = SmoothStep(0.05f, 0.55f, streak * 0.7f + body * 0.5f + 0.1f);
      const float value = density * (0.75f + 0.25f * Turbulence(u, v, 8, 3, 74));
      image.at(x, y) = Rgb{0.93f, 0.95f, 1.0f} * value;
    }
  }
  return image;
}

// Clouds01: fair-weather cumulus, white heaped tops over greyer bases, black sky between.
Image MakeCumulus(int width, int height) {
  Field density(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float wu = u + Fbm(u, v, 3, 3, 11) * 0.06f, wv = v + Fbm(u, v, 3, 3, 12) * 0.06f;
      // Fractal noise cut at a threshold: about two fifths of the sky is cloud, with puffy
      // edges from the higher octaves.
      const float n = 0.5f + 0.5f * Fbm(wu, wv, 3, 7, 13, 0.55f);
      density.at(x, y) = Clamp01((n - 0.48f) * 4.0f);
    }
  }
  // Light from above: heaps are bright where their density rises towards the top of the picture.
  const Field shade = ShadeHeights(Blur(density, 3, BlurEdge::Wrap), 18, 0.2f, -0.8f, 0.6f);
  Image image(width, height);
  const Palette tone = {{0.0f, Hex(0x8a93a3)}, {0.5f, Hex(0xd4d9e2)}, {1.0f, Hex(0xfffdf8)}};
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const float d = density.values[i];
    image.pixels[i] = tone(Clamp01(shade.values[i] * 0.6f + d * 0.5f)) * std::pow(d, 0.6f);
  }
  return image;
}

// Sun00: the sun's disc, a white-hot core with a warm glow that dies out before the edge.
Image MakeSunDisc(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float r = CentreDistance(x, y, width, height);
      const float core = 1 - SmoothStep(0.26f, 0.31f, r);
      const float glow = std::exp(-r * 5.5f) * 0.9f + std::exp(-r * 2.2f) * 0.25f;
      const Rgb hot = {1.0f, 0.99f, 0.93f}, warm = {1.0f, 0.78f, 0.45f};
      image.at(x, y) = (hot * core + warm * glow * (1 - core)) * EdgeWindow(r);
    }
  }
  return image;
}

// Sun01: the halo that turns around the sun: faint rays, a thin rainbow-edged ring, and a glow.
Image MakeSunHalo(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float dx = PixelU(x, width) - 0.5f, dy = PixelV(y, height) - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) * 2;
      const float turn = std::atan2(dy, dx) / (2 * kPi) + 0.5f;  // 0 … 1 around the centre
      // Rays: noise around the circle (periodic in the angle), sharpened and faded outwards.
      const float rays = std::pow(ValueNoise(turn, 0.5f, 48, 31), 3.0f) * 0.8f +
                         std::pow(ValueNoise(turn, 0.5f, 13, 32), 2.0f) * 0.4f;
      const float rayFade = std::exp(-r * 3.2f) * SmoothStep(0.02f, 0.12f, r);
      // Ring at r = 0.62, red inside and blue outside like an ice halo.
      const Rgb ringColour = {std::exp(-std::pow((r - 0.605f) / 0.03f, 2.0f)),
                              std::exp(-std::pow((r - 0.62f) / 0.03f, 2.0f)),
                              std::exp(-std::pow((r - 0.64f) / 0.032f, 2.0f))};
      const float glow = std::exp(-r * 6) * 0.35f;
      const Rgb warm = {1.0f, 0.9f, 0.72f};
      const Rgb colour = warm * (rays * rayFade * 0.55f + glow) + ringColour * 0.22f;
      image.at(x, y) = colour * EdgeWindow(r);
    }
  }
  return image;
}

// Sun02: one lens-flare disc, a soft transparent pane with a brighter, faintly coloured rim.
Image MakeFlareDisc(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float r = CentreDistance(x, y, width, height);
      const float pane = (1 - SmoothStep(0.78f, 0.86f, r)) * (0.12f + 0.12f * r * r);
      const float rim = std::exp(-std::pow((r - 0.82f) / 0.04f, 2.0f));
      const Rgb paneColour = {0.75f, 0.85f, 1.0f}, rimColour = {1.0f, 0.78f, 0.62f};
      image.at(x, y) = (paneColour * pane + rimColour * rim * 0.35f) * EdgeWindow(r);
    }
  }
  return image;
}
