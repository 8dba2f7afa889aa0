// Building blocks shared by the material generators: a running-bond layout of blocks, planks
// and tiles, and the lighting that turns an albedo and a height field into a finished texture.
#pragma once
#include <cstdint>

#include "tools/forge/pictures/image.h"

// Where a point lies in courses of blocks, `rows` courses per tile, each split into `perRow`
// blocks whose joints are moved by up to ±spread / 2 of a block and whose courses are staggered
// at random. Everything wraps, so the pattern tiles.
struct BlockSample {
  uint32_t id = 0;      // stable per block
  int row = 0;          // course number, 0 … rows − 1
  float edge = 0;       // distance to the nearest joint, in tile units
  float localU = 0, localV = 0;  // position inside the block, 0 … 1
  float blockWidth = 0;          // in tile units
};
BlockSample RunningBond(float u, float v, int rows, int perRow, float spread, uint32_t seed);

// Lights an albedo by the slopes of a height field (scaled by `relief`) with a light from the
// upper left, as a texture carries a little baked relief under the show's own lighting:
// colour = albedo × (ambient + (1 − ambient) × diffuse). Both inputs must have the same size.
Image LitSurface(const Image& albedo, const Field& heights, float relief, float ambient);
