/*
 * Each draw advances one shared state and counts itself; saving, restoring and resetting treat the
 * two together.
 */
#include "base/random.h"

namespace {
uint32_t state = 1;        // generator state, initially 1
uint64_t drawCount = 0;    // outputs drawn since the start
}  // namespace

int NextRandom() {
  // Unsigned arithmetic wraps modulo 2^32, as the sequence requires.
  state = state * 214013u + 2531011u;
  ++drawCount;
  // From state 1 the new state is 2745024, whose upper half gives 41.
  return static_cast<int>((state >> 16) & 0x7FFF);
}

double RandomInRange(double lo, double hi) {
  const int r = NextRandom();
  return ((hi - lo) * r) * 3.051850947599719e-05 + lo;  // 1/32767
}

void ResetRandom() {
  state = 1;
  drawCount = 0;
}

uint64_t RandomDrawCount() { return drawCount; }

RandomState SaveRandom() { return {state, drawCount}; }

void RestoreRandom(const RandomState& saved) {
  state = saved.state;
  drawCount = saved.drawCount;
}
