// The show frames a capture's --from and --to select: every frame whose time is in the range,
// both ends included, within the show.
#pragma once
#include <cstdint>

#include "tools/capture/capture_options.h"

struct FrameRange {
  int64_t first = 0, last = -1;  // empty when last < first
  int64_t Count() const { return last < first ? 0 : last - first + 1; }
};

FrameRange RangeOf(const CaptureOptions& options);
