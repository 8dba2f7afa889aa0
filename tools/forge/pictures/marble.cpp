// Marble: a clouded ground crossed by veins. The veins are ridges of a domain-warped noise, so
// they branch and wander like the real stone; every term tiles.
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/surface.h"

namespace {
struct MarbleLook {
  Palette ground;    // cloudy body of the stone, by a low-frequency noise
  Rgb vein;          // colour of the main veins
  Rgb fineVein;      // colour of the hair veins
  float veinStrength, fineStrength;
  uint32_t seed;
};

// Marble colour at (u, v); scale > 1 makes the pattern finer (whole tiles must still repeat).
Rgb MarbleAt(float u, float v, const MarbleLook& look, int scale = 1) {
  const uint32_t s = look.seed;
  const float wu = u + Fbm(u, v, 2 * scale, 6, s) * 0.3f;
  const float wv = v + Fbm(u, v, 2 * scale, 6, s + 1) * 0.3f;
  const float cloud = 0.5f + 0.5f * Fbm(wu, wv, 2 * scale, 6, s + 2);
  // Veins: the zero lines of a smooth noise read through the warped coordinates, which makes
  // them long, continuous and wandering; a soft halo follows each line. Hair veins: the same
  // at a higher frequency, thinner.
  const float line = 1 - std::fabs(Fbm(wu, wv, 2 * scale, 3, s + 3, 0.4f));
  const float vein = std::pow(line, 40.0f) + std::pow(line, 6.0f) * 0.25f;
  const float hairLine = 1 - std::fabs(Fbm(wu + 0.37f, wv, 5 * scale, 3, s + 4, 0.45f));
  const float hair = std::pow(hairLine, 60.0f);
  Rgb colour = look.ground(cloud);
  colour = Mix(colour, look.fineVein, hair * look.fineStrength);
  colour = Mix(colour, look.vein, Clamp01(vein) * look.veinStrength);
  // Crystalline sparkle: a faint fine grain.
  return colour * (0.97f + 0.05f * ValueNoise(u, v, 128 * scale, s + 5));
}

const MarbleLook& LookOf(int variant) {
  static const MarbleLook kLooks[] = {
      // 0: white statuary marble, soft grey veins (the temple's columns).
      {.ground = {{0.0f, Hex(0xc9c7c2)}, {0.5f, Hex(0xe2e0da)}, {1.0f, Hex(0xf4f2ec)}},
       .vein = Hex(0x6f6f74), .fineVein = Hex(0x9c9ca0), .veinStrength = 0.75f, .fineStrength = 0.4f, .seed = 501},
      // 1: ivory marble with golden-brown veins (columns, the basin's rim, the temple's floor).
      {.ground = {{0.0f, Hex(0xd3c6a8)}, {0.5f, Hex(0xe8dcc2)}, {1.0f, Hex(0xf6efde)}},
       .vein = Hex(0x8e6a3a), .fineVein = Hex(0xb29a76), .veinStrength = 0.7f, .fineStrength = 0.45f, .seed = 511},
      // 2: rose marble with wine-red veins (the balcony's walls, the basin's bowl).
      {.ground = {{0.0f, Hex(0xb98776)}, {0.5f, Hex(0xd4a393)}, {1.0f, Hex(0xe9c6b6)}},
       .vein = Hex(0x7a3a32), .fineVein = Hex(0xf2e2d6), .veinStrength = 0.6f, .fineStrength = 0.5f, .seed = 521},
  };
  return kLooks[variant];
}
}  // namespace

// Marble00, Marble01, Marble02.
Image MakeMarble(int width, int height, int variant) {
  Image image(width, height);
  const MarbleLook& look = LookOf(variant);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.at(x, y) = MarbleAt(PixelU(x, width), PixelV(y, height), look);
  return image;
}

// HallFlor00: polished floor of black and white marble squares, four by four, thin joints.
Image MakeChequeredMarble(int width, int height) {
  static const MarbleLook kWhite = {
      .ground = {{0.0f, Hex(0xcfccc4)}, {0.5f, Hex(0xe6e3dc)}, {1.0f, Hex(0xf6f4ef)}},
      .vein = Hex(0x707078), .fineVein = Hex(0xa0a0a6), .veinStrength = 0.6f, .fineStrength = 0.35f, .seed = 531};
  static const MarbleLook kBlack = {
      .ground = {{0.0f, Hex(0x141416)}, {0.5f, Hex(0x1f1f23)}, {1.0f, Hex(0x2c2b30)}},
      .vein = Hex(0xd8d6d0), .fineVein = Hex(0x77767a), .veinStrength = 0.75f, .fineStrength = 0.45f, .seed = 541};
  constexpr int kSquares = 4;
  Image albedo(width, height);
  Field heights(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const int column = int(u * kSquares), row = int(v * kSquares);
      const float fu = u * kSquares - column, fv = v * kSquares - row;
      const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) / kSquares;
      const float inside = SmoothStep(0.0015f, 0.004f, edge);
      // Each square shows its own piece of stone: shift the marble by the square's number.
      const float pu = u + HashUnit(column, row, 550) * 0.5f, pv = v + HashUnit(column, row, 551) * 0.5f;
      const Rgb stone = (column + row) % 2 == 0 ? MarbleAt(pu, pv, kWhite) : MarbleAt(pu, pv, kBlack);
      albedo.at(x, y) = Mix(Hex(0x55524c), stone, inside);
      heights.at(x, y) = inside;
    }
  }
  return LitSurface(albedo, heights, width / 256.0f, 0.7f);
}

// HallColumn00: white marble with the vertical flutes of a column shaft.
Image MakeFlutedMarble(int width, int height) {
  constexpr int kFlutes = 8;
  Image albedo(width, height);
  Field heights(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float phase = u * kFlutes - std::floor(u * kFlutes);
      // A flute is a concave channel between two narrow flat fillets.
      const float across = Clamp01((phase - 0.08f) / 0.84f);
      heights.at(x, y) = phase < 0.08f || phase > 0.92f ? 1.0f : 1 - std::sin(across * kPi) * 0.5f;
      albedo.at(x, y) = MarbleAt(u, v, LookOf(0));
    }
  }
  return LitSurface(albedo, heights, width / 24.0f, 0.5f);
}
