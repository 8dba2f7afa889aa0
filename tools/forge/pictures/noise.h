// Noise for the picture generators, written here so that every build makes the same bytes (no
// library random distributions, whose output may change between versions).
//
// Every function reads texture coordinates u, v where one unit is one tile, and takes an integer
// base frequency: lattice cells per tile. Because the lattice wraps at that frequency (and every
// octave doubles it), all of them tile seamlessly when u and v run over [0, 1).
#pragma once
#include <cstdint>

// 32-bit integer hash of a lattice point and a seed (a murmur-style finaliser).
uint32_t HashPoint(int x, int y, uint32_t seed);
// A hash's top 24 bits as a float in [0, 1): 24 bits are what a float holds exactly.
inline float HashToUnit(uint32_t hash) { return (hash >> 8) * (1.0f / (1 << 24)); }
// HashPoint as a float in [0, 1).
float HashUnit(int x, int y, uint32_t seed);

// Gradient noise in about [-1, 1], tiling every `frequency` lattice cells of a unit tile.
float GradientNoise(float u, float v, int frequency, uint32_t seed);
// Value noise in [0, 1]: smooth blobs rather than ridges.
float ValueNoise(float u, float v, int frequency, uint32_t seed);

// Fractal sums of gradient noise: octave k has frequency × 2^k and weight gain^k.
float Fbm(float u, float v, int frequency, int octaves, uint32_t seed, float gain = 0.5f);  // about [-1, 1]
float Turbulence(float u, float v, int frequency, int octaves, uint32_t seed, float gain = 0.5f);  // [0, 1]
float Ridged(float u, float v, int frequency, int octaves, uint32_t seed, float gain = 0.5f);  // [0, 1]

// Cellular (Worley) noise: one jittered feature point per lattice cell.
struct CellSample {
  float nearest = 0;  // distance to the nearest feature point, in cells
  float second = 0;   // distance to the second nearest
  float border = 0;   // distance to the nearest cell border (exact, unlike second − nearest)
  uint32_t id = 0;    // hash of the nearest point's cell (wrapped), stable per cell
  float cellU = 0, cellV = 0;  // the nearest feature point, in texture units (may lie outside [0, 1))
};
CellSample Cellular(float u, float v, int frequency, uint32_t seed, float jitter = 0.9f);
