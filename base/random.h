// The show's one random source: the C library's classic linear congruential generator, never
// seeded, so every run draws the same sequence. The order of calls across the particle spray, the
// water surface and the scenes fixes all of the show's randomness.
#pragma once
#include <cstdint>

// Next raw output, 0 … 32767 (the first three are 41, 18467, 6334).
int NextRandom();
// lo + r × (hi − lo) / 32767 with r the next output: both bounds can come out.
double RandomInRange(double lo, double hi);
// Back to the start state (tests and the capture tool replay the show from the beginning).
void ResetRandom();
// How many outputs have been drawn since the start (tests check the catalogue's consumption).
uint64_t RandomDrawCount();

// The generator's whole state, so that drawing done out of the show's sight (the renderer's
// warm-up) can leave the sequence where it found it.
struct RandomState {
  uint32_t state;
  uint64_t drawCount;
};
RandomState SaveRandom();
void RestoreRandom(const RandomState& saved);
