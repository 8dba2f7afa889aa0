// Reaching a moment of the show quickly and exactly. A capture whose first frame is not the
// show's first plays the frames before it without drawing them (gl_overrides/: their state calls
// still run, so every light, binding, flag, kept value and random draw is as the show has it) and
// draws only the earlier frames whose pixels the captured frames still carry (a dissolve's frozen
// picture, the echo, the trails, the fade's captured screen). Which frames those are, a planning
// run finds: a child process plays up to the capture's last frame drawing nothing and follows
// where the pixels come from (pixel_sources.h). It runs beside the capture, which needs its answer
// only MaxReachSeconds before the first captured frame; should the answer reach further back, the
// capture starts again (the same command, given the plan) before it has written anything.
#pragma once
#include <cstdint>
#include <string>

#include "tools/capture/capture_options.h"
#include "tools/capture/pixel_sources.h"

// How far back the capture waits for the plan: the frames of this show carry pixels of frames at
// most a few seconds older (scene 6's closing trail, about 4.6 s), with few exceptions.
constexpr double MaxReachSeconds = 15.0;

// The show frames a capture wants: [first, last].
struct FrameSpan {
  int64_t first = 0;
  int64_t last = 0;
};

// The span of the range --from … --to (last clipped to the show's end; empty when first > last).
FrameSpan SpanOfRange(const CaptureOptions& options);

class FrameSeek {
 public:
  // Starts the planning run when the span does not start the show; `leadSeconds` before the
  // first frame are drawn whatever the plan says.
  FrameSeek(const CaptureOptions& options, FrameSpan span, double leadSeconds);
  ~FrameSeek();

  // The show frame whose calls follow (−1 before the show): drawn or not.
  void FrameBegins(int64_t showFrame);
  // Show frame `showFrame` is drawn and about to be read. False, with the reason, when a frame
  // of the span carries pixels of a frame that was not drawn, or the plan failed.
  bool FrameDrawn(int64_t showFrame, std::string* error);

  // Waits for the plan now, before the show starts, so that the capture never starts again (a
  // capture into ffmpeg cannot: the encoder already runs).
  void PlanBeforeTheShow();

  // The earlier frames drawn for the span (known once the plan is in).
  const FrameSet& EarlierFramesDrawn() const { return drawn; }

  // The planning run's side: at the span's last frame the frames it carries go into `pipe` and
  // the process ends.
  static FrameSeek Planner(FrameSpan span, int pipe);

 private:
  FrameSeek(FrameSpan span, int pipe);
  bool TakePlan(std::string* error);
  void ReportPlan() const;  // --stats

  FrameSpan span;
  int64_t leadFrom;       // frames from here on are drawn whatever the plan says
  int64_t waitAt;         // the plan is needed before this frame begins
  FrameSet drawn;         // the earlier frames to draw
  FrameSet carried;       // planning: what the span's frames carry, so far
  int planPipe = -1;      // planning: where the answer goes
  int planPid = -1, planRead = -1;  // capture: the planning run and its answer
  bool planKnown = false;
  bool stats = false;     // say what the plan draws
  std::string planError;
};
