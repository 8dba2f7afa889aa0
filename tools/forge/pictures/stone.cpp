// Stone: the gallery's flagstones and ashlar walls, the passage's rubble walls and cobbled
// floor, the beam chamber's granite tiles. Each is an albedo and a height field (stones raised,
// joints sunk, surfaces pitted) lit by LitSurface.
#include <cmath>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/surface.h"

namespace {
// Per-stone colour: a pick from the palette by the stone's id, varied by a coarse noise.
Rgb StoneColour(const Palette& palette, uint32_t id, float u, float v, uint32_t seed) {
  const float pick = HashToUnit(id);
  const float mottle = Fbm(u, v, 8, 4, seed) * 0.5f + Fbm(u, v, 32, 3, seed + 1) * 0.25f;
  return palette(pick) * (0.92f + mottle * 0.35f);
}

struct StoneLook {
  Palette stones;
  Rgb joint;          // mortar or soil between stones
  float jointWidth;   // in tile units
  float bevel;        // width of the rounded edge, in tile units
  float bulge;        // how much stones dome up in the middle
  uint32_t seed;
};

// Irregular stones from a cellular layout: cells of `frequency` per tile, edges roughened.
Image CellStones(int width, int height, int frequency, float jitter, const StoneLook& look, float relief) {
  Image albedo(width, height);
  Field heights(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float wu = u + Fbm(u, v, 6, 3, look.seed + 3) * 0.012f;
      const float wv = v + Fbm(u, v, 6, 3, look.seed + 4) * 0.012f;
      const CellSample cell = Cellular(wu, wv, frequency, look.seed, jitter);
      const float edge = cell.border / frequency;  // tile units to the joint
      const float inside = SmoothStep(look.jointWidth * 0.5f, look.jointWidth * 0.5f + look.bevel, edge);
      // Dome: r runs from 0 at the stone's centre to 1 at its border, following its outline.
      const float r = cell.nearest / (cell.nearest + cell.border + 1e-6f);
      const float dome = look.bulge * std::sqrt(std::max(0.0f, 1 - r * r));
      const float pits = Fbm(u, v, 24, 4, look.seed + 5) * 0.08f + Turbulence(u, v, 64, 2, look.seed + 6) * 0.05f;
      heights.at(x, y) = inside * (1 + dome) + pits;
      const Rgb stone = StoneColour(look.stones, cell.id, u, v, look.seed + 7);
      const Rgb soil = look.joint * (0.8f + 0.4f * ValueNoise(u, v, 40, look.seed + 8));
      albedo.at(x, y) = Mix(soil, stone, SmoothStep(0, 0.6f, inside));
    }
  }
  return LitSurface(albedo, Blur(heights, width / 256.0f, BlurEdge::Wrap), relief, 0.45f);
}
}  // namespace

// Stone00: worn flagstones of warm sandstone and grey limestone, set in pale mortar.
Image MakeFlagstones(int width, int height) {
  const StoneLook look = {
      .stones = {{0.0f, Hex(0x8a7f6e)}, {0.3f, Hex(0xa39478)}, {0.6f, Hex(0xb7a88a)}, {0.8f, Hex(0x9d9990)}, {1.0f, Hex(0xc2b59a)}},
      .joint = Hex(0x7a7262),
      .jointWidth = 0.005f,
      .bevel = 0.01f,
      .bulge = 0.05f,
      .seed = 401};
  return CellStones(width, height, 5, 0.85f, look, width / 48.0f);
}

// Stone01: ashlar wall, courses of dressed limestone blocks with thin mortar joints.
Image MakeAshlarWall(int width, int height) {
  const Palette stones = {{0.0f, Hex(0x9b9285)}, {0.4f, Hex(0xb1a793)}, {0.7f, Hex(0xa49b8e)}, {1.0f, Hex(0xc1b6a0)}};
  const Rgb mortar = Hex(0x857d6e);
  Image albedo(width, height);
  Field heights(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float roughEdge = Fbm(u, v, 24, 4, 411) * 0.006f;
      const BlockSample block = RunningBond(u, v, 6, 3, 0.5f, 412);
      const float edge = block.edge + roughEdge;
      const float inside = SmoothStep(0.002f, 0.009f, edge);
      // Tool marks: faint diagonal strokes across each block's face.
      const float tooling = std::sin((u * 3 + v) * 2 * kPi * 90 + Fbm(u, v, 16, 2, 413) * 6) * 0.006f;
      const float pits = Fbm(u, v, 20, 4, 414) * 0.06f + Turbulence(u, v, 64, 2, 415) * 0.04f;
      heights.at(x, y) = inside + (tooling + pits) * inside;
      // Grime gathers in broad patches across blocks, and under each block's lower edge.
      const float grime = SmoothStep(0.0f, 0.6f, Fbm(u, v, 4, 5, 418)) * 0.25f + (block.localV > 0.85f ? 0.06f : 0.0f);
      const Rgb stone = StoneColour(stones, block.id, u, v, 416) * (1 - grime);
      albedo.at(x, y) = Mix(mortar * (0.85f + 0.3f * ValueNoise(u, v, 48, 417)), stone, inside);
    }
  }
  return LitSurface(albedo, heights, width / 64.0f, 0.45f);
}

// UnderWalls00: the passage's rubble wall, rounded dark field stones in crumbling mortar, damp.
Image MakeRubbleWall(int width, int height) {
  const StoneLook look = {
      .stones = {{0.0f, Hex(0x4a4640)}, {0.35f, Hex(0x5e574c)}, {0.65f, Hex(0x6b6658)}, {1.0f, Hex(0x7c6f5c)}},
      .joint = Hex(0x575045),
      .jointWidth = 0.016f,
      .bevel = 0.006f,
      .bulge = 1.2f,
      .seed = 421};
  Image wall = CellStones(width, height, 9, 1.0f, look, width / 40.0f);
  // Damp streaks run down the wall: darken and tint green where a vertical noise is high.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float damp = SmoothStep(0.1f, 0.6f, Fbm(u * 6, v, 4, 4, 422) * 0.6f + Fbm(u, v, 3, 3, 423) * 0.6f);
      wall.at(x, y) = Mix(wall.at(x, y), wall.at(x, y) * Rgb{0.7f, 0.78f, 0.7f}, damp);
    }
  return wall;
}

// UnderFlor00: cobbles, domed round stones bedded in dark earth.
Image MakeCobbles(int width, int height) {
  const StoneLook look = {
      .stones = {{0.0f, Hex(0x5a5650)}, {0.3f, Hex(0x6e675c)}, {0.6f, Hex(0x7d7466)}, {0.85f, Hex(0x655f5a)}, {1.0f, Hex(0x8a7b66)}},
      .joint = Hex(0x231f1a),
      .jointWidth = 0.01f,
      .bevel = 0.006f,
      .bulge = 1.5f,
      .seed = 431};
  return CellStones(width, height, 12, 0.8f, look, width / 36.0f);
}

// RoomFlor00: polished grey granite tiles, speckled, with thin light grout. The beam chamber darkens
// it by half outside its beams and its lamp is weak, so the stone is a mid grey: darker granite left
// the chamber nearly black except in the beams.
Image MakeGraniteTiles(int width, int height) {
  Image albedo(width, height);
  Field heights(width, height);
  const Palette granite = {{0.0f, Hex(0x414147)}, {0.55f, Hex(0x68676e)}, {0.8f, Hex(0x8c8890)}, {1.0f, Hex(0xb6b0aa)}};
  constexpr int kTiles = 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = PixelU(x, width), v = PixelV(y, height);
      const float fu = u * kTiles - std::floor(u * kTiles), fv = v * kTiles - std::floor(v * kTiles);
      const float edge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) / kTiles;
      const float inside = SmoothStep(0.002f, 0.005f, edge);
      // Grains: small cells coloured at random, with a few bright feldspar flecks.
      const CellSample grain = Cellular(u, v, 256, 441, 1.0f);
      const float pick = HashToUnit(grain.id);
      const float fleck = pick > 0.965f ? 1.0f : 0.0f;
      const int tile = int(u * kTiles) + kTiles * int(v * kTiles);
      const float tileTone = 0.9f + 0.2f * HashUnit(tile, 0, 442);
      Rgb stone = granite(Clamp01(pick * 0.55f + 0.15f + Fbm(u, v, 8, 3, 443) * 0.25f)) * tileTone;
      stone = Mix(stone, Hex(0xe2d8c8), fleck * 0.6f);
      albedo.at(x, y) = Mix(Hex(0xb4b0a8), stone, inside);
      heights.at(x, y) = inside;
    }
  }
  return LitSurface(albedo, heights, width / 128.0f, 0.6f);
}
