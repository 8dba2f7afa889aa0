#include "tools/capture/show_length.h"

#include <cmath>

#include "app/main_loop.h"
#include "app/show_segments.h"
#include "base/settings.h"

namespace {

// The time unit the main loop puts in force for each segment: the first until row 7, the second
// from there on.
constexpr double FirstTimeUnit = 9.125, SecondTimeUnit = 5.625;
constexpr int SecondMusicRow = 7;

double UnitOf(const ShowSegment& segment) {
  return segment.kind == SegmentKind::Row && segment.number < SecondMusicRow ? FirstTimeUnit : SecondTimeUnit;
}

}  // namespace

int64_t SegmentFrames(double seconds, const FrameRate& rate) {
  // The first k whose time reaches `seconds`, found with the clock's own arithmetic.
  int64_t k = std::max<int64_t>(0, static_cast<int64_t>(std::floor(seconds * rate.PerSecond())) - 1);
  while (rate.Seconds(k) < seconds) ++k;
  return k + 1;
}

int64_t FramesOfSegment(const ShowSegment& segment, const FrameRate& rate) {
  const double unitInForce = TimeUnit;
  TimeUnit = UnitOf(segment);
  const int64_t frames = SegmentFrames(SegmentDuration(segment), rate);
  TimeUnit = unitInForce;
  return frames;
}

int64_t FirstFrameOfSegment(const ShowSegment& segment, const FrameRate& rate) {
  int64_t frames = 0;
  for (const ShowSegment& earlier : ShowSegments) {
    if (&earlier == &segment) break;
    frames += FramesOfSegment(earlier, rate);
  }
  return frames;
}

int64_t ShowFrames(const FrameRate& rate) {
  int64_t frames = 0;
  for (const ShowSegment& segment : ShowSegments) frames += FramesOfSegment(segment, rate);
  return frames;
}
