#include "tools/capture/single_frame.h"

#include <algorithm>

#include "app/main_loop.h"
#include "app/show_segments.h"

bool IsSegmentName(const std::string& name) { return FindSegment(name) != nullptr; }

bool RenderSingleFrame(CaptureHost& host, const std::string& segmentName, double time, double lead,
                       const FrameRate& rate, const std::string& pngPath) {
  const ShowSegment& segment = *FindSegment(segmentName);
  EnterSegment(segment);
  // The lead-in frames at the capture's frame rate, for what carries over from frame to frame
  // (latches, trails, the time of the last spin-up).
  const double first = std::max(0.0, time - lead);
  for (int k = 0; first + rate.Seconds(k) < time; ++k) {
    DrawSegmentFrame(segment, first + rate.Seconds(k));
    host.Swap();
  }
  DrawSegmentFrame(segment, time);
  const bool written = host.WriteFrame(pngPath);
  LeaveSegment(segment);
  return written;
}
