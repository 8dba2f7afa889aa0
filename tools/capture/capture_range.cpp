/*
 * Turns the two times into frame numbers, the start rounded up and the end rounded down, within
 * the show.
 */
#include "tools/capture/capture_range.h"

#include <algorithm>

#include "tools/capture/show_length.h"

FrameRange RangeOf(const CaptureOptions& o) {
  const FrameRate& rate = o.rate;
  FrameRange range;
  range.first = o.from <= 0 ? 0 : rate.LastFrameAtOrBefore(o.from);
  if (rate.Seconds(range.first) < o.from) ++range.first;
  range.last = std::min(rate.LastFrameAtOrBefore(o.to), ShowFrames(rate) - 1);
  return range;
}
