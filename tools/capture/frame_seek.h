// Reaching a moment of the show quickly and exactly. A capture whose first frame is not the
// show's first plays the frames before it without drawing them (gl_overrides/: their state calls
// still run, so every light, binding, flag, kept value and random draw is as the show has it) and
// draws from the earliest frame whose pixels the captured frames still carry (a dissolve's frozen
// picture, the echo, the trails, the fade's captured screen). Which frame that is, a planning run
// finds first: a child process plays up to the capture's last frame drawing nothing and follows
// where the pixels come from (pixel_sources.h); it runs while the capture prepares the show.
#pragma once
#include <cstdint>
#include <string>

#include "tools/capture/capture_options.h"

// The show frames a capture wants: [first, last].
struct FrameSpan {
  int64_t first = 0;
  int64_t last = 0;
};

// The span of the range --from … --to (last clipped to the show's end; empty when first > last).
FrameSpan SpanOfRange(const CaptureOptions& options);

class FrameSeek {
 public:
  // Frames before `drawFrom` are played without drawing; PixelSources::Exact draws none.
  FrameSeek(FrameSpan span, int64_t drawFrom);

  // The show frame whose calls follow; PixelSources::Exact before the show.
  void FrameBegins(int64_t showFrame);
  // Show frame `showFrame` is drawn and about to be read. False, with the reason, when a frame
  // of the span carries pixels of a frame that was not drawn (the plan was wrong).
  bool FrameDrawn(int64_t showFrame, std::string* error);
  // The earliest frame whose pixels the span's frames, drawn so far, carry.
  int64_t Reach() const { return reach; }

  FrameSpan Span() const { return span; }
  int64_t DrawFrom() const { return drawFrom; }
  void SetDrawFrom(int64_t frame) { drawFrom = frame; }
  // A planning run: at the span's last frame the reach goes into this pipe and the process ends.
  void ReportReachTo(int pipe) { planPipe = pipe; }

 private:
  FrameSpan span;
  int64_t drawFrom;
  int64_t reach;
  int planPipe = -1;
};

// The first frame to draw for `span`: span.first when it is the show's first frame; otherwise
// what a planning child process finds, at most span.first − leadFrames. Runs the child now and
// returns a handle to wait on; WaitForPlan gives the frame (0, drawing everything, when the
// planning run failed, with a warning).
struct SeekPlan {
  int pid = -1;
  int pipe = -1;
  int64_t drawFrom = 0;
};
SeekPlan StartPlan(const CaptureOptions& options, FrameSpan span, int64_t leadFrames);
int64_t WaitForPlan(SeekPlan& plan);
