/*
 * Turns a segment name and time into a show frame, then plays the show with a seek to that frame
 * and has the host write it as a picture.
 */
#include "tools/capture/single_frame.h"

#include <cstdio>

#include "app/main_loop.h"
#include "app/show_segments.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "tools/capture/capture_host.h"
#include "tools/capture/frame_seek.h"
#include "tools/capture/show_length.h"

bool IsSegmentName(const std::string& name) { return FindSegment(name) != nullptr; }

// The name must already have passed IsSegmentName, since the lookup result is dereferenced
// unchecked.
bool ShowFrameAt(const std::string& name, double time, const FrameRate& rate, int64_t* frame, std::string* error) {
  const ShowSegment& segment = *FindSegment(name);
  const int64_t frames = FramesOfSegment(segment, rate);
  const double last = rate.Seconds(frames - 1);
  // Written as a negated range so that a NaN time is refused too.
  if (!(time >= 0 && time <= last)) {
    char text[200];
    std::snprintf(text, sizeof text, "--time %g is outside %s, whose frames at %s fps run from 0 to %.6f s", time,
                  name.c_str(), FormatFrameRate(rate).c_str(), last);
    *error = text;
    return false;
  }
  *frame = FirstFrameOfSegment(segment, rate) + rate.LastFrameAtOrBefore(time);
  return true;
}

int CaptureSingleFrame(CaptureOptions c, int64_t frame, double lead, const std::string& pngPath) {
  c.from = c.to = c.rate.Seconds(frame);
  // Both range ends are this frame, so the span holds one frame.
  FrameSeek seek(c, FrameSpan{frame, frame}, lead);
  CaptureHost host(c, nullptr);
  host.SetSeek(&seek);
  host.WriteFrameAt(frame, pngPath);
  SetHost(&host);
  if (!PrepareShow()) {
    RemoveTempFiles();
    return 1;
  }
  PlayShow();  // ends the process after the frame
  // Reached only if PlayShow returns, which counts as failure.
  return 1;
}
