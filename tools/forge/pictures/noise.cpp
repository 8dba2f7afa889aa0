/*
 * Computes repeatable, tileable noise from an integer hash, with no stored state. GradientNoise
 * and ValueNoise blend hashed values from the four corners of a lattice cell; Fbm, Turbulence and
 * Ridged sum octaves of GradientNoise; Cellular measures distances to one hashed feature point per
 * cell. Lattice coordinates are wrapped by the frequency before hashing, so patterns repeat when u
 * or v grows by 1. Frequencies must therefore be positive whole numbers.
 */
#include "tools/forge/pictures/noise.h"

#include <cmath>

namespace {
// The remainder takes the sign of i in C++, so -1 with period 4 gives -1, which the next step
// lifts to 3.
int Wrap(int i, int period) {
  i %= period;
  return i < 0 ? i + period : i;
}

// The slope and curvature of this curve are zero at t = 0 and t = 1, so neighbouring cells join
// without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Gradient of a lattice point: one of 16 evenly spaced unit directions.
void Gradient(uint32_t hash, float& gx, float& gy) {
  static constexpr float kDirections[16][2] = {
      {1.0f, 0.0f},        {0.9238795f, 0.3826834f},  {0.7071068f, 0.7071068f},  {0.3826834f, 0.9238795f},
      {0.0f, 1.0f},        {-0.3826834f, 0.9238795f}, {-0.7071068f, 0.7071068f}, {-0.9238795f, 0.3826834f},
      {-1.0f, 0.0f},       {-0.9238795f, -0.3826834f}, {-0.7071068f, -0.7071068f}, {-0.3826834f, -0.9238795f},
      {0.0f, -1.0f},       {0.3826834f, -0.9238795f}, {0.7071068f, -0.7071068f},  {0.9238795f, -0.3826834f}};
  // The top four bits of the hash pick the direction, 0 … 15.
  gx = kDirections[hash >> 28][0];
  gy = kDirections[hash >> 28][1];
}
}  // namespace

uint32_t HashPoint(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps, so negative coordinates and overflow are well defined. The shifts
  // and multiplications below spread each input over the high bits, which Gradient reads, and the
  // low bits too.
  uint32_t h = seed * 0x9e3779b9u ^ uint32_t(x) * 0x85ebca6bu ^ uint32_t(y) * 0xc2b2ae35u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float HashUnit(int x, int y, uint32_t seed) { return HashToUnit(HashPoint(x, y, seed)); }

float GradientNoise(float u, float v, int frequency, uint32_t seed) {
  const float x = u * frequency, y = v * frequency;
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = int(fx), y0 = int(fy);
  const float dx = x - fx, dy = y - fy;
  float corner[4];
  for (int i = 0; i < 4; ++i) {
    const int cx = i & 1, cy = i >> 1;
    float gx, gy;
    Gradient(HashPoint(Wrap(x0 + cx, frequency), Wrap(y0 + cy, frequency), seed), gx, gy);
    // Dot product of the corner's gradient with the offset from that corner. It is zero at the
    // corner itself, so the noise is zero at every lattice point.
    corner[i] = gx * (dx - cx) + gy * (dy - cy);
  }
  const float sx = Fade(dx), sy = Fade(dy);
  const float top = corner[0] + (corner[1] - corner[0]) * sx;
  const float bottom = corner[2] + (corner[3] - corner[2]) * sx;
  // The largest value of 2D gradient noise is about 0.707; scale it to about ±1.
  return (top + (bottom - top) * sy) * 1.41f;
}

float ValueNoise(float u, float v, int frequency, uint32_t seed) {
  const float x = u * frequency, y = v * frequency;
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = int(fx), y0 = int(fy);
  const float sx = Fade(x - fx), sy = Fade(y - fy);
  auto at = [&](int cx, int cy) { return HashUnit(Wrap(x0 + cx, frequency), Wrap(y0 + cy, frequency), seed); };
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

float Fbm(float u, float v, int frequency, int octaves, uint32_t seed, float gain) {
  float sum = 0, weight = 1, total = 0;
  for (int k = 0; k < octaves; ++k) {
    // Doubling a whole frequency keeps it whole, so each octave still tiles: frequency 3 runs 3,
    // 6, 12. The seed step gives each octave its own lattice.
    sum += weight * GradientNoise(u, v, frequency << k, seed + 101u * k);
    total += weight;
    weight *= gain;
  }
  // Dividing by the summed weights keeps the range independent of the octave count; at least one
  // octave is needed, or this is 0 / 0.
  return sum / total;
}

float Turbulence(float u, float v, int frequency, int octaves, uint32_t seed, float gain) {
  float sum = 0, weight = 1, total = 0;
  for (int k = 0; k < octaves; ++k) {
    sum += weight * std::fabs(GradientNoise(u, v, frequency << k, seed + 101u * k));
    total += weight;
    weight *= gain;
  }
  return std::fmin(1.0f, sum / total);
}

float Ridged(float u, float v, int frequency, int octaves, uint32_t seed, float gain) {
  float sum = 0, weight = 1, total = 0;
  for (int k = 0; k < octaves; ++k) {
    // Peaks at 1 where the noise crosses zero; squaring below narrows the crest, so a noise of 0.5
    // contributes only 0.25.
    const float ridge = 1 - std::fabs(GradientNoise(u, v, frequency << k, seed + 101u * k));
    sum += weight * ridge * ridge;
    total += weight;
    weight *= gain;
  }
  return sum / total;
}

CellSample Cellular(float u, float v, int frequency, uint32_t seed, float jitter) {
  const float x = u * frequency, y = v * frequency;
  const int cx = int(std::floor(x)), cy = int(std::floor(y));
  // The feature points of the 5 × 5 cells around the point: enough for the two nearest and for
  // every border of the nearest point's cell.
  float px[25], py[25];
  uint32_t ids[25];
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      const int k = (j + 2) * 5 + (i + 2);
      // Only the hash uses the wrapped cell; the position keeps the unwrapped one. At frequency 6,
      // cell -1 takes the point of cell 5 but stays left of cell 0, so distances hold across the
      // tile's edge.
      const int wx = Wrap(cx + i, frequency), wy = Wrap(cy + j, frequency);
      ids[k] = HashPoint(wx, wy, seed);
      px[k] = cx + i + 0.5f + jitter * (HashUnit(wx, wy, seed + 17) - 0.5f);
      py[k] = cy + j + 0.5f + jitter * (HashUnit(wx, wy, seed + 29) - 0.5f);
    }
  }
  CellSample best;
  best.nearest = best.second = 1e9f;
  int nearest = 0;
  for (int k = 0; k < 25; ++k) {
    const float d = std::sqrt((px[k] - x) * (px[k] - x) + (py[k] - y) * (py[k] - y));
    if (d < best.nearest) {
      best.second = best.nearest;
      best.nearest = d;
      nearest = k;
    } else if (d < best.second) {
      best.second = d;
    }
  }
  best.id = ids[nearest];
  // Distances stay in cell units, while the centre is returned in tile units and may lie slightly
  // outside 0 … 1.
  best.cellU = px[nearest] / frequency;
  best.cellV = py[nearest] / frequency;
  // Border: distance to the bisector between the nearest point and each other point.
  best.border = 1e9f;
  for (int k = 0; k < 25; ++k) {
    if (k == nearest) continue;
    const float dx = px[k] - px[nearest], dy = py[k] - py[nearest];
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-6f) continue;
    const float mx = (px[k] + px[nearest]) * 0.5f - x, my = (py[k] + py[nearest]) * 0.5f - y;
    // Projects the offset to the midpoint onto the unit direction between the points. With points
    // at 0.5 and 1.5 on one row and x = 0.7, the border is 1.0 - 0.7 = 0.3.
    best.border = std::fmin(best.border, (mx * dx + my * dy) / length);
  }
  return best;
}
