// Grass and water. Grass is painted blade by blade over a soil-and-moss ground, each blade a
// tapered stroke wrapped around the tile's edges; water is a dark pool with bright caustic
// lines, added (source squared) over the temple's reflection.
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"

namespace {

struct BladeStyle {
  int count;                   // blades per tile
  float minLength, maxLength;  // pixels
  float width;                 // pixels at the base
  Palette colour;              // by a random pick per blade, 0 … 1
};

// Paints one tapered blade from (x, y) along `angle`, blending into the image; wraps.
void PaintBlade(Image& image, float x, float y, float angle, float length, float width, Rgb base, Rgb tip) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  const int x0 = int(std::floor(std::min(x, x + dx * length) - width - 1));
  const int x1 = int(std::ceil(std::max(x, x + dx * length) + width + 1));
  const int y0 = int(std::floor(std::min(y, y + dy * length) - width - 1));
  const int y1 = int(std::ceil(std::max(y, y + dy * length) + width + 1));
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      const float rx = px + 0.5f - x, ry = py + 0.5f - y;
      const float along = Clamp01((rx * dx + ry * dy) / length);
      const float across = std::fabs(-rx * dy + ry * dx);
      const float halfWidth = width * 0.5f * (1 - along * 0.85f);
      const float coverage = Clamp01(halfWidth + 0.5f - across) * (along < 1 ? 1.0f : 0.0f);
      if (coverage <= 0) continue;
      const int wx = ((px % image.width) + image.width) % image.width;
      const int wy = ((py % image.height) + image.height) % image.height;
      Rgb& pixel = image.at(wx, wy);
      pixel = Mix(pixel, Mix(base, tip, along), coverage);
    }
  }
}

// Blades are painted in order, so later ones overlap earlier ones like nearer grass.
void PaintBlades(Image& image, const BladeStyle& style, uint32_t seed) {
  for (int i = 0; i < style.count; ++i) {
    const float x = HashUnit(i, 0, seed) * image.width, y = HashUnit(i, 1, seed) * image.height;
    // Blades lean mostly one way (up the picture) with a wide spread, as trodden grass does.
    const float angle = -kPi / 2 + (HashUnit(i, 2, seed) - 0.5f) * 2.2f;
    const float length = Mix(style.minLength, style.maxLength, HashUnit(i, 3, seed));
    const float pick = HashUnit(i, 4, seed);
    // Patches of the meadow are lusher or drier than others.
    const float patch = Fbm(x / image.width, y / image.height, 3, 3, seed + 9) * 0.35f;
    const Rgb colour = style.colour(Clamp01(pick * 0.75f + 0.25f + patch));
    const float shade = 0.55f + 0.45f * float(i) / style.count;  // later (upper) blades catch more light
    PaintBlade(image, x, y, angle, length, style.width, colour * (shade * 0.6f), colour * (shade * 1.08f));
  }
}

Image GrassGround(int width, int height, uint32_t seed) {
  Image image(width, height);
  const Palette ground = {{0.0f, Hex(0x1d2410)}, {0.5f, Hex(0x2f3d17)}, {1.0f, Hex(0x4a5a22)}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      image.at(x, y) = ground(Clamp01(0.5f + Fbm(u, v, 4, 5, seed) * 0.8f));
    }
  return image;
}
}  // namespace

// Grass01: close meadow grass for the scrolling ground and the terrace.
Image MakeMeadowGrass(int width, int height) {
  Image image = GrassGround(width, height, 201);
  const float scale = width / 512.0f;
  const BladeStyle style = {
      .count = int(26000 * scale * scale),
      .minLength = 7 * scale,
      .maxLength = 18 * scale,
      .width = 2.2f * scale,
      .colour = {{0.0f, Hex(0x3a5a1a)}, {0.45f, Hex(0x5d8a26)}, {0.75f, Hex(0x86ad3a)}, {1.0f, Hex(0xb7c05a)}}};
  PaintBlades(image, style, 202);
  return image;
}

// Grass00: the hills' grass, seen from afar: finer blades, clover patches, a few flowers.
Image MakeHillGrass(int width, int height) {
  Image image = GrassGround(width, height, 211);
  const float scale = width / 256.0f;
  const BladeStyle style = {
      .count = int(9000 * scale * scale),
      .minLength = 4 * scale,
      .maxLength = 9 * scale,
      .width = 1.6f * scale,
      .colour = {{0.0f, Hex(0x2f5a1c)}, {0.5f, Hex(0x4f8a2a)}, {0.8f, Hex(0x74a83a)}, {1.0f, Hex(0xa4bd52)}}};
  PaintBlades(image, style, 212);
  // Flowers: small bright dots, white and yellow, scattered in clusters.
  for (int i = 0; i < int(260 * scale * scale); ++i) {
    const float x = HashUnit(i, 0, 213) * width, y = HashUnit(i, 1, 213) * height;
    if (Fbm(x / width, y / height, 4, 2, 214) < 0.05f) continue;
    const Rgb petal = HashUnit(i, 2, 213) < 0.6f ? Hex(0xf4f1e4) : Hex(0xf2d24a);
    const float radius = (0.9f + HashUnit(i, 3, 213)) * scale;
    for (int py = int(y - 3 * scale); py <= int(y + 3 * scale); ++py)
      for (int px = int(x - 3 * scale); px <= int(x + 3 * scale); ++px) {
        const float d = std::hypot(px + 0.5f - x, py + 0.5f - y);
        const float coverage = Clamp01(radius + 0.5f - d);
        Rgb& pixel = image.at(((px % width) + width) % width, ((py % height) + height) % height);
        pixel = Mix(pixel, petal, coverage);
      }
  }
  return image;
}

// Water00: a dark green-blue pool crossed by the bright net of caustics.
Image MakeWater(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      float caustic = 0;
      for (int layer = 0; layer < 2; ++layer) {
        const uint32_t seed = 301 + 10 * layer;
        const float wu = u + Fbm(u, v, 3, 3, seed) * 0.05f, wv = v + Fbm(u, v, 3, 3, seed + 1) * 0.05f;
        const CellSample cell = Cellular(wu, wv, 6 + 3 * layer, seed + 2);
        caustic += std::exp(-(cell.second - cell.nearest) * 9.0f) * (layer == 0 ? 0.7f : 0.45f);
      }
      const float depth = 0.5f + 0.5f * Fbm(u, v, 2, 4, 320);
      const Rgb deep = Hex(0x0d2a33), shallow = Hex(0x1f5560), light = Hex(0xa8e6e0);
      image.at(x, y) = Mix(Mix(deep, shallow, depth), light, Clamp01(caustic));
    }
  }
  return image;
}
