#include "tools/capture/single_frame.h"

#include <algorithm>

#include "app/main_loop.h"
#include "app/show_segments.h"

bool IsSegmentName(const std::string& name) { return FindSegment(name) != nullptr; }

bool RenderSingleFrame(CaptureHost& host, const std::string& segmentName, double time, double lead, int fps,
                       const std::string& pngPath) {
  const ShowSegment& segment = *FindSegment(segmentName);
  EnterSegment(segment);
  // The lead-in frames at the capture's frame rate, for what carries over from frame to frame
  // (latches, trails, the time of the last spin-up).
  const double first = std::max(0.0, time - lead);
  for (int k = 0; first + static_cast<double>(k) / fps < time; ++k) {
    DrawSegmentFrame(segment, first + static_cast<double>(k) / fps);
    host.Swap();
  }
  DrawSegmentFrame(segment, time);
  const bool written = host.WriteFrame(pngPath);
  LeaveSegment(segment);
  return written;
}
