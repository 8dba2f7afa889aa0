// The six paintings of the entrance gallery: a mountain sunset, circles (abstract), a still life,
// a moonlit sea, a summer landscape and a swirling night sky. Each is first drawn as a clean
// picture from shapes and noise, then painted over: bristle noise smeared along brush strokes,
// canvas weave, a touch of yellowed varnish and a darker rim.
//
// Scene coordinates: x from 0 to 1.4 (the 7 : 5 quad), y from 0 at the top to 1 at the bottom.
#include <cmath>
#include <functional>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"

namespace {

using Scene = std::function<Rgb(float x, float y)>;

// Noise over the scene, not tiling: a large lattice period that the scene never reaches.
float SceneFbm(float x, float y, float scale, int octaves, uint32_t seed) {
  return Fbm(x * scale / 256, y * scale / 256, 256, octaves, seed);
}

Rgb Over(Rgb below, Rgb above, float alpha) { return Mix(below, above, Clamp01(alpha)); }
float Disc(float x, float y, float cx, float cy, float r, float soft) {
  return 1 - SmoothStep(r - soft, r + soft, std::hypot(x - cx, y - cy));
}

// Sphere shading for fruit and pots: diffuse and a highlight from the upper left, 0 outside.
struct SphereLight {
  float coverage, diffuse, highlight;
};
SphereLight ShadeSphere(float x, float y, float cx, float cy, float r) {
  const float dx = (x - cx) / r, dy = (y - cy) / r, d2 = dx * dx + dy * dy;
  if (d2 >= 1) return {std::max(0.0f, 1 - (std::sqrt(d2) - 1) * r * 400), 0, 0};
  const float nz = std::sqrt(1 - d2);
  const float lx = -0.5f, ly = -0.6f, lz = 0.62f;
  const float diffuse = std::max(0.0f, dx * lx + dy * ly + nz * lz);
  const float reflect = 2 * diffuse * nz - lz;  // the light's mirror direction, seen along z
  return {1, diffuse, std::pow(std::max(0.0f, reflect), 24.0f)};
}

// Paints over a clean picture: per-pixel bristle noise smeared along strokes whose direction
// comes from `angle`, then canvas weave, varnish and a darker rim.
Image Paint(const Scene& scene, int width, int height, const std::function<float(float, float)>& angle,
            float strokeLength, uint32_t seed) {
  Image clean(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float sx = (x + 0.5f) / height, sy = (y + 0.5f) / height;
      const float bristle = 0.9f + 0.2f * HashUnit(x, y, seed);
      const float dab = 0.95f + 0.1f * SceneFbm(sx, sy, 60, 2, seed + 1);
      clean.at(x, y) = scene(sx, sy) * (bristle * dab);
    }
  Image painted(width, height);
  constexpr int kSamples = 9;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float a = angle((x + 0.5f) / height, (y + 0.5f) / height);
      const float dx = std::cos(a), dy = std::sin(a);
      Rgb sum;
      for (int i = 0; i < kSamples; ++i) {
        const float t = (float(i) / (kSamples - 1) - 0.5f) * strokeLength;
        sum = sum + clean.sample(x + 0.5f + dx * t, y + 0.5f + dy * t);
      }
      Rgb colour = sum * (1.0f / kSamples);
      const float weave = std::sin(x * kPi * 0.66f) * std::sin(y * kPi * 0.66f);
      colour = colour * (0.96f + 0.04f * weave);
      const float ex = (x + 0.5f) / width - 0.5f, ey = (y + 0.5f) / height - 0.5f;
      const float rim = 1 - 0.35f * std::pow(ex * ex * 3.2f + ey * ey * 3.2f, 2.0f);
      painted.at(x, y) = colour * Rgb{1.0f, 0.97f, 0.9f} * rim;
    }
  return painted;
}

std::function<float(float, float)> NoiseStrokes(float base, float spread, uint32_t seed) {
  return [=](float x, float y) { return base + spread * SceneFbm(x, y, 3, 3, seed); };
}

// Picture00: sunset over mountain ranges, a lake mirroring them, pines on the near shore.
// Height of mountain range k (0 far … 2 near) above x, as a screen y: sharp peaks from the
// absolute value of a noise, rising in the far range, lower and rounder nearer.
float RangeTop(float x, int k) {
  const float ridge = 1 - std::fabs(SceneFbm(x + 3.1f * k, 0.5f, 3.5f + k * 1.5f, 5, 20 + k));
  return 0.44f + 0.06f * k - std::pow(ridge, 4.0f) * (0.26f - 0.06f * k);
}

// Below the shore lies the lake, which mirrors the picture: its reflection reads the picture above
// the shore only, so the lake never mirrors itself.
enum class View { Whole, AboveShoreOnly };

Rgb MountainSunset(float x, float y, View view = View::Whole) {
  constexpr float kShore = 0.63f;
  const float sunX = 1.02f, sunY = 0.3f;
  if (view == View::Whole && y > kShore) {
    // The lake mirrors the scene about the shore line, a little darker, broken by ripples.
    const float depth = y - kShore;
    const float ripple = SceneFbm(x * 0.2f, y * 8, 30, 3, 11) * 0.03f * depth;
    Rgb mirrored = MountainSunset(x + ripple, 2 * kShore - y + ripple, View::AboveShoreOnly) * Rgb{0.72f, 0.74f, 0.82f};
    // Bright ripple lines where the sun's reflection crosses the water.
    const float glitter = std::exp(-std::pow((x - sunX) / (0.04f + depth * 0.5f), 2.0f));
    mirrored = mirrored + Rgb{1.0f, 0.7f, 0.35f} * (glitter * SmoothStep(0.2f, 0.7f, SceneFbm(x * 0.3f, y * 10, 40, 2, 15)) * 0.6f);
    // The near bank at the bottom.
    const float bank = 0.88f + 0.04f * SceneFbm(x, 0, 6, 3, 12);
    if (y > bank) return Hex(0x1a1a14) * (0.8f + 0.3f * SceneFbm(x, y, 30, 3, 13));
    return mirrored;
  }
  const Palette sky = {{0.0f, Hex(0x1c2552)}, {0.3f, Hex(0x4b3f7c)}, {0.55f, Hex(0xb65a5a)},
                       {0.8f, Hex(0xf08a4a)}, {1.0f, Hex(0xffd58c)}};
  Rgb colour = sky(Clamp01(y / 0.5f));
  // The sun, low and half behind the far range, and its glow.
  const float sunDistance = std::hypot(x - sunX, y - sunY);
  colour = colour + Rgb{1.0f, 0.7f, 0.35f} * (std::exp(-sunDistance * 7) * 0.55f);
  colour = Over(colour, Hex(0xfff2c6), Disc(x, y, sunX, sunY, 0.05f, 0.004f));
  // Streaks of cloud lit pink and gold from below.
  const float cloud = SmoothStep(0.25f, 0.6f, SceneFbm(x * 0.3f, y * 3, 6, 5, 14) + 0.3f - std::fabs(y - 0.15f) * 2.5f);
  colour = Over(colour, Mix(Hex(0x5a3a62), Hex(0xf2a07a), Clamp01(y * 4)), cloud * 0.85f);
  // Three ranges, far to near: lighter and hazier with distance, warmer towards the sun.
  const Rgb rangeColours[3] = {Hex(0x8a6f8c), Hex(0x5a4462), Hex(0x2e2838)};
  for (int k = 0; k < 3; ++k) {
    const float top = RangeTop(x, k);
    if (y < top) continue;
    Rgb rock = rangeColours[k] * (0.88f + 0.24f * SceneFbm(x, y, 20 + 10 * k, 4, 30 + k));
    // Snow on the far peaks, catching the sunset.
    if (k == 0 && top < 0.3f && y < top + (0.3f - top) * 0.5f) rock = Mix(rock, Hex(0xf6c8b4), 0.85f);
    rock = rock + Rgb{0.16f, 0.07f, 0.0f} * (std::exp(-std::fabs(x - sunX) * 3) * float(3 - k) * 0.3f);
    colour = rock;
  }
  // Pines on the near shore at both sides.
  for (int i = 0; i < 11; ++i) {
    const float px = i < 6 ? 0.02f + i * 0.055f + 0.02f * HashUnit(i, 1, 41) : 1.1f + (i - 6) * 0.065f;
    const float top = 0.44f + 0.08f * HashUnit(i, 0, 41), base = kShore + 0.005f;
    if (y > top && y < base) {
      const float t = (y - top) / (base - top);
      const float halfWidth = 0.03f * t * (0.75f + 0.25f * std::sin(t * 45));
      if (std::fabs(x - px) < halfWidth) colour = Hex(0x10160f) * (0.8f + 0.4f * (1 - t));
    }
  }
  return colour;
}

// Picture01: circles in the air: overlapping discs with coloured halos over a clouded ground,
// crossed by a few black lines.
Rgb Circles(float x, float y) {
  const Palette ground = {{0.0f, Hex(0x1b1c24)}, {0.5f, Hex(0x2b2a35)}, {1.0f, Hex(0x44404a)}};
  Rgb colour = ground(Clamp01(0.5f + SceneFbm(x, y, 3, 4, 51) * 0.7f));
  const Rgb fills[] = {Hex(0xd8402c), Hex(0xf0c43a), Hex(0x2f68b8), Hex(0x6bb08a), Hex(0xe8e2d0), Hex(0x8a3a8a),
                       Hex(0xf08a2a), Hex(0x1e3a6a)};
  for (int i = 0; i < 16; ++i) {
    const float cx = 0.1f + 1.2f * HashUnit(i, 0, 52), cy = 0.1f + 0.8f * HashUnit(i, 1, 52);
    const float r = 0.03f + 0.17f * std::pow(HashUnit(i, 2, 52), 2.0f);
    const Rgb fill = fills[HashPoint(i, 3, 52) % 8], halo = fills[HashPoint(i, 4, 52) % 8];
    const float d = std::hypot(x - cx, y - cy);
    colour = Over(colour, halo, (1 - SmoothStep(r, r * 1.35f, d)) * 0.6f);
    colour = Over(colour, fill, (1 - SmoothStep(r * 0.97f, r, d)) * 0.92f);
    // A darker core ring on the larger discs.
    if (r > 0.09f) colour = Over(colour, fill * 0.5f, (1 - SmoothStep(0.0f, 0.01f, std::fabs(d - r * 0.55f))) * 0.7f);
  }
  // Black lines: thin strokes between hashed points.
  for (int i = 0; i < 5; ++i) {
    const float ax = 1.4f * HashUnit(i, 5, 53), ay = HashUnit(i, 6, 53);
    const float bx = 1.4f * HashUnit(i, 7, 53), by = HashUnit(i, 8, 53);
    const float lx = bx - ax, ly = by - ay, length2 = lx * lx + ly * ly;
    const float t = Clamp01(((x - ax) * lx + (y - ay) * ly) / length2);
    const float d = std::hypot(x - ax - t * lx, y - ay - t * ly);
    colour = Over(colour, Hex(0x0c0c0e), 1 - SmoothStep(0.002f, 0.005f, d));
  }
  return colour;
}

// Picture02: still life: a blue jug, apples, an orange and grapes on a table with a white cloth,
// lit from the upper left against a dark wall.
Rgb StillLife(float x, float y) {
  constexpr float kTableTop = 0.66f, kTableFront = 0.86f;
  Rgb colour = Mix(Hex(0x3a2c1e), Hex(0x120d09), Clamp01(std::hypot(x - 0.3f, y - 0.2f) * 1.1f));
  colour = colour * (0.9f + 0.2f * SceneFbm(x, y, 6, 4, 61));
  if (y > kTableTop) {
    const float grain = SceneFbm(x * 0.2f, y * 8, 40, 3, 62);
    colour = (y < kTableFront ? Hex(0x6a4224) : Hex(0x2e1c10)) * (0.85f + 0.25f * grain);
    // Shadows cast to the right of the objects.
    const float shadow = Disc(x, y, 0.55f, 0.76f, 0.16f, 0.08f) * 0.5f + Disc(x, y, 0.9f, 0.8f, 0.16f, 0.07f) * 0.4f;
    colour = colour * (1 - shadow);
    // The cloth: white folds hanging over the front edge on the left.
    const float clothEdge = 0.55f + 0.05f * std::sin(y * 30);
    if (x < clothEdge) {
      const float fold = 0.8f + 0.2f * std::sin(x * 28 + std::sin(y * 9) * 1.5f) * (0.6f + 0.4f * SceneFbm(x, y, 4, 2, 65));
      colour = Hex(0xe8e2d6) * fold * (y < kTableFront ? 1.0f : 0.85f);
    }
  }
  // The jug: a body, a neck and a handle, glazed blue.
  auto glaze = [&](float coverage, SphereLight light, Rgb base) {
    if (coverage <= 0) return;
    const Rgb lit = base * (0.25f + 0.85f * light.diffuse) + Rgb{1, 1, 1} * (light.highlight * 0.8f);
    colour = Over(colour, lit, coverage);
  };
  const float handle = std::fabs(std::hypot((x - 0.33f) / 0.9f, y - 0.52f) - 0.08f);
  if (handle < 0.016f && x < 0.36f) colour = Over(colour, Hex(0x1d3f7a) * 0.8f, 1);
  if (y > 0.33f && y < 0.46f && std::fabs(x - 0.45f) < 0.055f - (y - 0.33f) * 0.1f) {
    const float across = (x - 0.45f) / 0.055f;
    const SphereLight neck = {.coverage = 1,
                              .diffuse = std::max(0.0f, 0.6f - across * 0.5f),
                              .highlight = std::pow(std::max(0.0f, 1 - std::fabs(across + 0.45f) * 4), 4.0f)};
    glaze(1, neck, Hex(0x2a5aa8));
  }
  const SphereLight body = ShadeSphere(x, (y - 0.56f) * 0.8f + 0.56f, 0.45f, 0.56f, 0.13f);
  if (body.coverage >= 1) glaze(1, body, Hex(0x2a5aa8));
  // A pale band of glaze round the jug's belly.
  if (body.coverage >= 1 && std::fabs(y - 0.56f) < 0.015f) colour = colour * Rgb{1.4f, 1.35f, 1.2f};
  // Fruit, back to front.
  struct Fruit {
    float cx, cy, r;
    Rgb skin;
  };
  const Fruit fruit[] = {{0.76f, 0.68f, 0.085f, Hex(0xb0281c)}, {0.95f, 0.7f, 0.075f, Hex(0x7a9a2a)},
                         {0.64f, 0.74f, 0.065f, Hex(0xe8861a)}, {0.86f, 0.77f, 0.07f, Hex(0xc03a1c)}};
  for (const Fruit& f : fruit) {
    const SphereLight light = ShadeSphere(x, y, f.cx, f.cy, f.r);
    if (light.coverage >= 1) glaze(1, light, f.skin * (0.9f + 0.2f * SceneFbm(x, y, 80, 2, 63)));
  }
  // Grapes: a small cluster of dark purple spheres at the front left.
  for (int i = 0; i < 14; ++i) {
    const float gx = 0.2f + 0.12f * HashUnit(i, 0, 64) + (i % 3) * 0.02f, gy = 0.7f + 0.08f * HashUnit(i, 1, 64);
    const SphereLight light = ShadeSphere(x, y, gx, gy, 0.026f);
    if (light.coverage >= 1) glaze(1, light, Hex(0x4a1f4a));
  }
  return colour;
}

// Picture03: moonlit sea: clouds across the moon, its path glittering on the waves, a lighthouse
// on a rock shining across the water.
Rgb MoonlitSea(float x, float y) {
  constexpr float kHorizon = 0.55f;
  const float moonX = 1.02f, moonY = 0.2f;
  Rgb colour;
  if (y < kHorizon) {
    colour = Mix(Hex(0x081028), Hex(0x24406e), Clamp01(y / kHorizon));
    // Stars, fewer near the moon and the horizon.
    const int sx = int(x * 400), sy = int(y * 400);
    if (HashUnit(sx, sy, 71) > 0.996f && std::hypot(x - moonX, y - moonY) > 0.2f) colour = colour + Rgb{0.6f, 0.6f, 0.55f} * (1 - y / kHorizon);
    const float moonDistance = std::hypot(x - moonX, y - moonY);
    colour = colour + Rgb{0.55f, 0.6f, 0.7f} * (std::exp(-moonDistance * 7) * 0.6f);
    colour = Over(colour, Hex(0xf4eed6) * (0.9f + 0.15f * SceneFbm(x, y, 60, 3, 72)), Disc(x, y, moonX, moonY, 0.055f, 0.003f));
    const float cloud = SmoothStep(0.15f, 0.55f, SceneFbm(x * 0.5f, y * 2.5f, 6, 5, 73) + 0.1f);
    const float silver = std::exp(-moonDistance * 5);
    colour = Over(colour, Mix(Hex(0x1a2238), Hex(0x9aa6c0), silver), cloud * 0.8f);
  } else {
    const float depth = (y - kHorizon) / (1 - kHorizon);
    colour = Mix(Hex(0x1c3456), Hex(0x06101e), std::pow(depth, 0.6f));
    // Waves: horizontal crests, larger towards the viewer.
    const float wave = SceneFbm(x * (0.6f - depth * 0.3f), y * 7 / (depth + 0.15f), 10, 4, 74);
    colour = colour * (0.85f + 0.35f * wave);
    // The moon's path: widening towards the viewer, broken into glints on the crests.
    const float pathWidth = 0.03f + depth * 0.22f;
    const float path = std::exp(-std::pow((x - moonX) / pathWidth, 2.0f));
    const float glint = SmoothStep(0.25f, 0.6f, wave + SceneFbm(x, y * 4, 60, 2, 75) * 0.4f);
    colour = colour + Rgb{0.9f, 0.88f, 0.75f} * (path * glint * 0.9f);
  }
  // The rock and the lighthouse on the left, with its lamp and beam.
  const float rockTop = 0.47f + 2.0f * (x - 0.22f) * (x - 0.22f) + SceneFbm(x, 0, 20, 4, 76) * 0.03f;
  if (y > rockTop) colour = Hex(0x0a0c10) * (0.8f + 0.4f * SceneFbm(x, y, 30, 3, 77));
  // The tower: pale stone with two red bands, its moon side lighter.
  if (std::fabs(x - 0.22f) < 0.022f - (0.47f - y) * 0.05f && y > 0.32f && y < rockTop + 0.01f) {
    const bool band = std::fmod(y - 0.32f, 0.05f) < 0.018f;
    colour = (band ? Hex(0x6a2a2a) : Hex(0x8a8c96)) * (x > 0.22f ? 0.9f : 0.55f);
  }
  const float lamp = std::hypot(x - 0.22f, y - 0.31f);
  colour = colour + Rgb{1.0f, 0.85f, 0.5f} * (std::exp(-lamp * 40) * 0.9f);
  const float beam = std::exp(-std::pow((y - 0.31f + (x - 0.22f) * 0.08f) / (0.006f + (x - 0.22f) * 0.05f), 2.0f));
  if (x > 0.24f) colour = colour + Rgb{0.9f, 0.8f, 0.5f} * (beam * 0.25f * std::exp(-(x - 0.22f) * 1.5f));
  return colour;
}

// Picture04: a summer landscape: patchwork fields on rolling hills, cypresses, a farmhouse,
// cumulus in a blue sky.
Rgb SummerFields(float x, float y) {
  Rgb colour = Mix(Hex(0x4f88c8), Hex(0xd2e4ee), Clamp01(y / 0.45f));
  const float cloud = SmoothStep(0.1f, 0.5f, SceneFbm(x * 0.7f, y * 1.6f, 5, 5, 81) + 0.35f - y);
  colour = Over(colour, Mix(Hex(0xfbfbf6), Hex(0xaab4c4), Clamp01((y - 0.05f) * 3)), cloud);
  // Far blue hills, then three rolling bands of fields, each nearer and lower.
  const float far = 0.4f + 0.04f * std::sin(x * 5 + 1) + 0.02f * SceneFbm(x, 0, 10, 3, 82);
  if (y > far) colour = Mix(Hex(0x7a98a8), Hex(0x92aab0), (y - far) * 5);
  const Rgb crops[] = {Hex(0xd8b84a), Hex(0x8aa83a), Hex(0x5e8a30), Hex(0xc8a048), Hex(0x9a8ab8), Hex(0x6f9a3a)};
  for (int band = 0; band < 3; ++band) {
    const float top = 0.46f + band * 0.12f + 0.05f * std::sin(x * (3 + band) + band * 2);
    if (y > top) {
      // Fields are cells of a cellular noise squashed by distance.
      const float fx = x * (4 - band), fy = (y - top) * (12 - 3 * band);  // far fields look smaller
      const CellSample field = Cellular(fx / 64, fy / 64, 64 * 2, 83 + band, 0.9f);
      const Rgb crop = crops[field.id % 6];
      const float rows = 0.9f + 0.1f * std::sin((fx + fy * 0.3f) * 120 * (1 + (field.id % 3)));
      const float hedge = SmoothStep(0.01f, 0.03f, field.border);
      colour = Mix(Hex(0x2e4a1c), crop * rows, hedge) * (0.75f + 0.35f * float(band) / 2) ;
    }
  }
  // Cypresses: tall dark flames standing on the middle band.
  for (int i = 0; i < 6; ++i) {
    const float cx = 0.15f + 1.1f * HashUnit(i, 0, 84), base = 0.62f + 0.1f * HashUnit(i, 1, 84);
    const float h = 0.12f + 0.06f * HashUnit(i, 2, 84);
    const float t = (base - y) / h;
    if (t > 0 && t < 1 && std::fabs(x - cx) < 0.018f * std::sin(std::sqrt(t) * kPi) * (1 - t * 0.3f) + 0.002f)
      colour = Hex(0x1c2e16) * (0.7f + 0.5f * SceneFbm(x, y, 120, 2, 85));
  }
  // The farmhouse: ochre walls, terracotta roof, a dark door.
  if (x > 0.88f && x < 1.02f && y > 0.52f && y < 0.6f) colour = Hex(0xe4c48a) * (x < 0.94f ? 0.8f : 1.0f);
  if (y > 0.48f && y < 0.52f && std::fabs(x - 0.95f) < 0.08f - (0.52f - y) * 1.5f) colour = Hex(0xb0502c);
  if (x > 0.97f && x < 0.99f && y > 0.555f && y < 0.6f) colour = Hex(0x3a2414);
  return colour;
}

// Picture05: a swirling night: the sky turns in eddies of blue and yellow strokes around
// haloed stars and a crescent moon, over a sleeping village and a flame-shaped cypress.
void SwirlCentre(int i, float& cx, float& cy, float& r) {
  cx = 0.15f + 1.1f * HashUnit(i, 0, 91);
  cy = 0.08f + 0.35f * HashUnit(i, 1, 91);
  r = 0.04f + 0.05f * HashUnit(i, 2, 91);
}

float SwirlAngle(float x, float y) {
  // The strokes follow the flow of a noise (its contour lines), turned around the stars.
  const float e = 0.01f;
  const float n = SceneFbm(x, y, 4, 3, 92);
  const float gx = (SceneFbm(x + e, y, 4, 3, 92) - n) / e, gy = (SceneFbm(x, y + e, 4, 3, 92) - n) / e;
  float angle = std::atan2(gx, -gy);
  for (int i = 0; i < 7; ++i) {
    float cx, cy, r;
    SwirlCentre(i, cx, cy, r);
    const float d = std::hypot(x - cx, y - cy);
    const float pull = std::exp(-std::pow(d / (r * 2.5f), 2.0f));
    const float around = std::atan2(y - cy, x - cx) + kPi / 2;
    angle = Mix(angle, around, pull);  // near a star the strokes circle it
  }
  return y > 0.7f ? 0.05f * std::sin(x * 20) : angle;
}

Rgb SwirlingNight(float x, float y) {
  const Palette night = {{0.0f, Hex(0x0e1a48)}, {0.35f, Hex(0x234a94)}, {0.65f, Hex(0x4d7ac0)}, {0.85f, Hex(0x9cc0d8)}, {1.0f, Hex(0xe8d070)}};
  const float flow = 0.5f + 0.5f * SceneFbm(x + SceneFbm(x, y, 3, 3, 93) * 0.2f, y, 5, 4, 94);
  Rgb colour = night(Clamp01(flow * 0.9f));
  for (int i = 0; i < 7; ++i) {
    float cx, cy, r;
    SwirlCentre(i, cx, cy, r);
    const float d = std::hypot(x - cx, y - cy);
    // Halo rings of yellow and white around each star.
    const float rings = 0.5f + 0.5f * std::cos(d / r * 9);
    colour = Over(colour, Mix(Hex(0xe8d26a), Hex(0xf6f0c8), rings), std::exp(-std::pow(d / (r * 1.4f), 2.0f)) * 0.85f);
    colour = Over(colour, Hex(0xfff6d0), Disc(x, y, cx, cy, r * 0.25f, 0.004f));
  }
  // The crescent moon at the top right.
  const float moon = Disc(x, y, 1.26f, 0.13f, 0.075f, 0.004f) * (1 - Disc(x, y, 1.235f, 0.11f, 0.07f, 0.004f));
  colour = colour + Rgb{0.9f, 0.7f, 0.2f} * (std::exp(-std::hypot(x - 1.26f, y - 0.13f) * 9) * 0.5f);
  colour = Over(colour, Hex(0xf8c43a), moon);
  // Hills and the village: dark blue roofs with lit windows.
  const float hill = 0.68f + 0.06f * std::sin(x * 4 + 0.5f) + 0.02f * SceneFbm(x, 0, 8, 3, 95);
  if (y > hill) {
    colour = Mix(Hex(0x1a2a5a), Hex(0x0c1430), Clamp01((y - hill) * 3));
    const int house = int(x * 18);
    const float roof = hill + 0.05f + 0.03f * HashUnit(house, 0, 96);
    if (y > roof) {
      colour = Hex(0x24305a) * (0.8f + 0.3f * HashUnit(house, 1, 96));
      const float wx = x * 18 - house, wy = (y - roof) * 60;
      if (HashUnit(house, int(wy), 97) > 0.6f && wx > 0.35f && wx < 0.6f && wy - std::floor(wy) < 0.5f)
        colour = Hex(0xf0c850);
    }
  }
  // The cypress, a dark green flame on the left, rising over the sky.
  const float t = (0.98f - y) / 0.8f;
  if (t > 0 && t < 1) {
    const float half = 0.07f * std::sin(std::sqrt(t) * kPi) * (1 - t * 0.5f) + 0.015f * SceneFbm(x, y, 30, 3, 98);
    if (std::fabs(x - 0.2f - 0.02f * std::sin(t * 9)) < half) colour = Mix(Hex(0x0e2216), Hex(0x2e4a24), Clamp01(0.5f + SceneFbm(x, y, 40, 3, 99)));
  }
  return colour;
}
}  // namespace

Image MakePainting(int width, int height, int index) {
  const float stroke = height / 64.0f;
  switch (index) {
    case 0:
      return Paint([](float x, float y) { return MountainSunset(x, y); }, width, height, NoiseStrokes(0.0f, 0.5f, 101), stroke * 1.2f, 102);
    case 1:
      return Paint(Circles, width, height, NoiseStrokes(0.8f, 2.5f, 111), stroke, 112);
    case 2:
      return Paint(StillLife, width, height, NoiseStrokes(1.2f, 1.5f, 121), stroke * 0.8f, 122);
    case 3:
      return Paint(MoonlitSea, width, height, NoiseStrokes(0.0f, 0.35f, 131), stroke * 1.3f, 132);
    case 4:
      return Paint(SummerFields, width, height, NoiseStrokes(0.2f, 0.8f, 141), stroke, 142);
    default:
      return Paint(SwirlingNight, width, height, SwirlAngle, stroke * 1.8f, 152);
  }
}
