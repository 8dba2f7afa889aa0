// Ornament: the gilded picture frame, the temple's mosaic discs, the mirror hall's coffered
// ceiling and panelled walls. Shapes come from distance functions of the tile's geometry, relief
// from their height profiles, and gold from a palette lit hard by those heights.
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/surface.h"

namespace {

const Palette& Gold() {
  static const Palette gold = {{0.0f, Hex(0x3a2508)}, {0.35f, Hex(0x8a6420)}, {0.65f, Hex(0xc9a24a)},
                               {0.85f, Hex(0xeed48a)}, {1.0f, Hex(0xfff3c8)}};
  return gold;
}

// Gilding: gold lit by the relief, with the red bole showing in worn hollows.
Rgb Gilt(float light, float hollow, float wear) {
  Rgb colour = Gold()(Clamp01(light));
  return Mix(colour, Hex(0x6a2a18), Clamp01(hollow * wear));
}

// Moulding profile across a band of width 1 (0 = outer edge): an outer bead, a flat with eggs,
// a deep cove and an inner bead. `along` runs along the band, for the egg-and-dart row.
float MouldingHeight(float across, float along, int eggs) {
  float h = 0;
  if (across < 0.12f) {
    h = 0.6f + 0.4f * std::sin(across / 0.12f * kPi);  // outer bead
  } else if (across < 0.45f) {
    // Egg-and-dart: ellipses along the band with sharp darts between them.
    const float t = (across - 0.12f) / 0.33f;
    const float a = along * eggs - std::floor(along * eggs);
    const float egg = 1 - std::pow((a - 0.5f) / 0.38f, 2.0f) - std::pow((t - 0.5f) / 0.42f, 2.0f);
    h = 0.45f + (egg > 0 ? std::sqrt(egg) * 0.45f : 0.0f);
  } else if (across < 0.85f) {
    const float t = (across - 0.45f) / 0.4f;
    h = 0.75f - std::sin(t * kPi) * 0.45f;  // cove
  } else {
    h = 0.55f + 0.35f * std::sin((across - 0.85f) / 0.15f * kPi);  // inner bead
  }
  return h;
}
}  // namespace

// Frame00: carved gilded moulding running around the square as nested frames, mitred at the
// corners, so that the frame reads the same whichever border of the square its mesh shows.
Image MakeGildedFrame(int width, int height) {
  constexpr float kBand = 0.125f;  // band width, in tiles: four nested frames from edge to centre
  Field heights(width, height);
  Field along(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float du = std::min(u, 1 - u), dv = std::min(v, 1 - v);
      const float d = std::min(du, dv);  // distance to the square's edge
      const float position = du < dv ? v : u;  // runs along the nearest edge
      // The bottom of the cove (across 0.65) lies on the square's edge, where the relief is
      // level, so it meets its mirror image without a crease when the picture repeats.
      const float across = d / kBand + 0.65f - std::floor(d / kBand + 0.65f);
      heights.at(x, y) = MouldingHeight(across, position, 24) + Fbm(u, v, 32, 3, 801) * 0.03f;
      along.at(x, y) = position;
    }
  }
  const Field light = ShadeHeights(heights, width / 40.0f, -0.45f, -0.6f, 0.66f);
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float hollow = 1 - heights.at(x, y);
      const float wear = SmoothStep(0.2f, 0.6f, Fbm(u, v, 6, 4, 802)) * 0.5f;
      const float burnish = 0.08f * Fbm(u, v, 16, 3, 803);
      image.at(x, y) = Gilt((light.at(x, y) - 0.35f) * 1.3f + heights.at(x, y) * 0.3f + burnish, hollow * 1.2f, wear);
    }
  return image;
}

// IntroFlor00: a floor mosaic of small tesserae: a rosette around each corner of the tile (the
// discs' centre takes texture coordinate (0, 0)), ringed by bands, with stars between rosettes.
Image MakeTempleMosaic(int width, int height) {
  constexpr int kTesserae = 96;  // per side of the tile
  const Rgb cream = Hex(0xe6d9bc), terracotta = Hex(0xb0522f), blue = Hex(0x2a4a7e), black = Hex(0x2a2622);
  const Rgb gold = Hex(0xd2a440), green = Hex(0x3f7f6e), white = Hex(0xf3efe4);
  auto design = [&](float cu, float cv) -> Rgb {
    const float dx = cu - std::round(cu), dy = cv - std::round(cv);
    const float r = std::sqrt(dx * dx + dy * dy), angle = std::atan2(dy, dx);
    if (r < 0.045f) return gold;
    if (r < 0.07f) return black;
    if (r < 0.12f + 0.1f * std::fabs(std::cos(4 * angle))) return r < 0.09f + 0.06f * std::fabs(std::cos(4 * angle)) ? terracotta : Hex(0xd77a4a);
    if (r < 0.26f && std::fabs(std::sin(8 * angle)) < 0.35f && r > 0.16f) return green;
    if (r > 0.29f && r < 0.32f) return blue;
    if (r > 0.35f && r < 0.45f) {
      // A chequered band: two rows of 32 black and white squares around the ring.
      const int around = int(std::floor((angle / (2 * kPi) + 0.5f) * 32));
      const int across = r < 0.4f ? 0 : 1;
      return (around + across) % 2 == 0 ? black : white;
    }
    if (r > 0.47f && r < 0.49f) return terracotta;
    // Between the rosettes: a small blue star on each cell centre.
    const float sx = cu - std::floor(cu) - 0.5f, sy = cv - std::floor(cv) - 0.5f;
    const float sr = std::sqrt(sx * sx + sy * sy);
    if (r > 0.5f && sr < 0.1f * (0.4f + 0.6f * std::fabs(std::cos(2 * std::atan2(sy, sx))))) return blue;
    return cream;
  };
  Image albedo(width, height);
  Field heights(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      // Tesserae: slightly irregular cells on a square grid.
      const CellSample tessera = Cellular(u, v, kTesserae, 811, 0.25f);
      const float grout = tessera.border;  // in tesserae
      const float inside = SmoothStep(0.05f, 0.14f, grout);
      const float vary = 0.88f + 0.2f * HashToUnit(tessera.id);
      const Rgb stone = design(tessera.cellU, tessera.cellV) * vary * (0.96f + 0.06f * ValueNoise(u, v, 256, 812));
      albedo.at(x, y) = Mix(Hex(0x6f675a), stone, inside);
      heights.at(x, y) = inside;
    }
  }
  return LitSurface(albedo, heights, width / 256.0f, 0.65f);
}

// HallRoof00: a coffered ceiling, two by two coffers per tile, each stepped back in three
// mouldings to a deep blue field with a gilded rosette.
Image MakeCofferedCeiling(int width, int height) {
  constexpr int kCoffers = 2;
  Image albedo(width, height);
  Field heights(width, height);
  const Rgb stucco = Hex(0xe8e0cc), blue = Hex(0x1f3566);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float fu = u * kCoffers - std::floor(u * kCoffers) - 0.5f, fv = v * kCoffers - std::floor(v * kCoffers) - 0.5f;
      const float box = std::max(std::fabs(fu), std::fabs(fv));  // 0 centre … 0.5 rib
      const float r = std::sqrt(fu * fu + fv * fv), angle = std::atan2(fv, fu);
      float h;
      Rgb colour;
      if (box > 0.42f) {  // the ribs between coffers
        h = 1;
        colour = stucco;
      } else if (box > 0.3f) {  // three steps down, each with a small bead
        const float step = std::floor((0.42f - box) / 0.04f);
        const float within = (0.42f - box) / 0.04f - step;
        h = 0.85f - step * 0.18f + 0.06f * std::sin(within * kPi);
        colour = step == 1 ? Gold()(0.7f) : stucco * 0.95f;
      } else {
        h = 0.3f;
        colour = blue * (0.9f + 0.2f * Fbm(u, v, 8, 3, 821));
        // Rosette: eight gilded petals and a boss.
        const float petal = 0.1f + 0.07f * std::fabs(std::cos(4 * angle));
        if (r < petal) {
          h = 0.5f + 0.3f * (1 - r / petal);
          colour = Gold()(0.55f + 0.4f * (1 - r / petal));
        }
        if (r < 0.035f) {
          h = 0.9f;
          colour = Gold()(0.9f);
        }
        // A thin gilded ring around the rosette.
        if (std::fabs(r - 0.22f) < 0.008f) colour = Gold()(0.75f);
      }
      heights.at(x, y) = h;
      albedo.at(x, y) = colour * (0.95f + 0.08f * Fbm(u, v, 16, 3, 822));
    }
  }
  return LitSurface(albedo, heights, width / 48.0f, 0.55f);
}

// HallWalls00: panelled wall: green marble panels in gilded frames set into ivory stucco.
Image MakePanelledWall(int width, int height) {
  constexpr int kPanels = 2;  // across the tile; one panel high
  Image albedo(width, height);
  Field heights(width, height);
  const Palette verde = {{0.0f, Hex(0x0f2a22)}, {0.5f, Hex(0x1d4a3b)}, {1.0f, Hex(0x3f7563)}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float fu = u * kPanels - std::floor(u * kPanels);
      // Distance inside the panel rectangle (0.12 … 0.88 across, 0.1 … 0.9 down), negative outside.
      const float inside = std::min(std::min(fu - 0.12f, 0.88f - fu), std::min(v - 0.1f, 0.9f - v));
      float h;
      Rgb colour;
      if (inside < 0) {
        h = 0.6f;
        colour = Hex(0xe9e1cf) * (0.94f + 0.08f * Fbm(u, v, 8, 4, 831));
      } else if (inside < 0.03f) {
        const float across = 1 - inside / 0.03f;
        h = 0.6f + 0.3f * std::sin(across * kPi);
        colour = Gold()(0.45f + 0.45f * std::sin(across * kPi));
      } else {
        h = 0.45f;
        const float wu = u + Fbm(u, v, 3, 5, 832) * 0.15f, wv = v + Fbm(u, v, 3, 5, 833) * 0.15f;
        const float vein = std::pow(1 - std::fabs(Fbm(wu, wv, 3, 3, 834, 0.4f)), 30.0f);
        colour = Mix(verde(0.5f + 0.5f * Fbm(wu, wv, 4, 5, 835)), Hex(0xd6e4da), vein * 0.7f);
      }
      heights.at(x, y) = h;
      albedo.at(x, y) = colour;
    }
  }
  return LitSurface(albedo, heights, width / 64.0f, 0.55f);
}
