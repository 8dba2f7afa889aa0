// Comparisons of frames as a viewer sees them: colour bytes only (where nothing is drawn the
// dissolves leave another alpha than the scene, which no one sees), and a frame against the mix
// of two others that a dissolve should show.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/support/show_fixture.h"

// The largest difference of the red, green or blue bytes of two frames of one size.
inline int MaxColourDifference(const Frame& a, const Frame& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i + c] - b[i + c]));
  return worst;
}

// The largest difference of the colour bytes of `frame` from (1 − d) · a + d · b.
inline int MixError(const Frame& frame, const Frame& a, const Frame& b, double d) {
  int worst = 0;
  for (size_t i = 0; i < frame.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) {
      const double expected = (1 - d) * a[i + c] + d * b[i + c];
      worst = std::max(worst, static_cast<int>(std::lround(std::fabs(frame[i + c] - expected))));
    }
  return worst;
}
