// The measurement the scene benchmarks share: every frame drawn as the main loop draws it, timed
// on the wall clock to the end of glFinish (the renderer runs its own threads), and counted in the
// unit of full-screen work: one Glow(5, 0.005) on a cleared frame, measured around every block of
// frames in the same run.
//
// This machine's speed drifts within a run by more than the figures should, so the unit is
// measured again around every 16 frames (5 samples each side) and each frame is counted in the
// unit of its moment. Glow between blocks only overwrites the scratch copy and the frame, which
// every timed frame redraws from its clear; the dissolves then blend another picture at the same
// cost.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_host.h"
#include "app/show_segments.h"
#include "base/gl.h"
#include "base/random.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "bench/median.h"
#include "bench/offscreen_host.h"
#include "platform/memory.h"
#include "platform/offscreen.h"
#include "render/screen_effects.h"
#include "tests/support/show_assets.h"

namespace scene_bench {

constexpr int Width = 800, Height = 600;
constexpr double FramesPerSecond = 8;  // of show time; the montage replays at twice the rate
constexpr int GlowSamples = 41;        // for a whole run's unit
constexpr int FramesPerBlock = 16;     // frames between two local measurements of the unit
constexpr int GlowSamplesPerCheck = 5;

inline double MillisecondsOf(const std::function<void()>& work) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  work();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `samples` Glow(5, 0.005) on a cleared frame.
inline std::vector<double> GlowTimes(int samples) {
  std::vector<double> ms;
  for (int i = 0; i < samples; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ms.push_back(MillisecondsOf([] { Glow(5, 0.005); }));
  }
  return ms;
}

struct Timings {
  std::vector<double> ms;       // per frame
  std::vector<double> callsMs;  // per frame: until the frame's calls returned, before glFinish
  std::vector<double> units;    // per frame: the median of the Glow samples just before and after its block
};

// Times one frame into `t`: the wall clock to the end of glFinish, and the part of it spent in the
// frame's own calls (the rest is waiting for the renderer's threads to finish what they were given).
template <typename DrawFrame>
void TimeFrame(Timings& t, const DrawFrame& draw) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  draw();
  const auto called = std::chrono::steady_clock::now();
  glFinish();
  const auto end = std::chrono::steady_clock::now();
  t.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  t.callsMs.push_back(std::chrono::duration<double, std::milli>(called - start).count());
}

template <typename DrawFrame>
Timings TimeFrames(int frames, const DrawFrame& draw) {
  Timings t;
  std::vector<double> before = GlowTimes(GlowSamplesPerCheck);
  for (int first = 0; first < frames; first += FramesPerBlock) {
    const int last = std::min(frames, first + FramesPerBlock);
    for (int k = first; k < last; ++k) TimeFrame(t, [&] { draw(k); });
    std::vector<double> after = GlowTimes(GlowSamplesPerCheck);
    std::vector<double> around = before;
    around.insert(around.end(), after.begin(), after.end());
    t.units.insert(t.units.end(), last - first, Median(around));
    before = std::move(after);
  }
  return t;
}

struct Summary {
  double median, p95, worst;
  size_t worstFrame;  // index of the slowest frame
};

inline Summary Summarise(std::vector<double> values) {
  const size_t worstFrame = std::max_element(values.begin(), values.end()) - values.begin();
  std::sort(values.begin(), values.end());
  return {Median(values), values[std::min(values.size() - 1, values.size() * 95 / 100)], values.back(), worstFrame};
}

// In milliseconds, and in units: each frame against its local unit. `framesPerSecond` turns the
// slowest frame's index into its time in the row or segment.
inline void Report(const char* what, const Timings& t, double framesPerSecond) {
  std::vector<double> ratios;
  for (size_t k = 0; k < t.ms.size(); ++k) ratios.push_back(t.ms[k] / t.units[k]);
  const Summary ms = Summarise(t.ms), units = Summarise(ratios);
  std::printf("%-26s %4zu frames  ms: median %5.1f p95 %5.1f worst %5.1f   Glow units: median %4.2f p95 %4.2f "
              "worst %4.2f at %.3f s\n",
              what, t.ms.size(), ms.median, ms.p95, ms.worst, units.median, units.p95, units.worst,
              units.worstFrame / framesPerSecond);
}

// Every frame's time, for --frames.
inline void ListFrames(const char* what, const Timings& t, double framesPerSecond) {
  for (size_t k = 0; k < t.ms.size(); ++k)
    std::printf("%s  t %7.3f s  %6.1f ms  %4.2f units\n", what, k / framesPerSecond, t.ms[k], t.ms[k] / t.units[k]);
}

// The frames per second of show time a scene bench plays a segment at: the rows at
// FramesPerSecond, the rest (montage tiles, a quarter of T long; the fade; the end screen) at twice.
inline double BenchRate(const ShowSegment& segment) {
  return segment.kind == SegmentKind::Row ? FramesPerSecond : 2 * FramesPerSecond;
}

// The capture latch, the scenes' one-shot flags and the random source as at program start, for a
// play of the show from its warm-up.
inline void StartFreshPlay() {
  CaptureLatch = false;
  ResetAllSceneFlags();
  ResetRandom();
}

// A segment's frames in time order, as the main loop draws them, from 0 to its duration, entered
// and left the way the show does.
inline Timings SegmentFrames(const ShowSegment& segment, double framesPerSecond) {
  EnterSegment(segment);
  const double duration = SegmentDuration(segment);
  int frames = 0;
  while (frames / framesPerSecond <= duration) ++frames;
  Timings t = TimeFrames(frames, [&](int k) { DrawSegmentFrame(segment, k / framesPerSecond); });
  LeaveSegment(segment);
  return t;
}

// The show's heap set-up, an 800 × 600 offscreen context standing for the window, the settings at
// their start values and the show's data from `showDir`. False (with a message) when it cannot.
inline bool OpenShow(OffscreenHost& host, const std::string& showDir) {
  (void)host;  // installed as the show's host by its constructor
  platform::ConfigureHeap();  // as the show does first thing
  const char* error = nullptr;
  if (!platform::CreateOffscreenContext(Width, Height, &error)) {
    std::fprintf(stderr, "no offscreen context: %s\n", error ? error : "");
    return false;
  }
  ResetSettings();
  if (!LoadShowAssets(showDir)) {
    std::fprintf(stderr, "cannot unpack %s/data.gm\n", showDir.c_str());
    return false;
  }
  std::printf("renderer: %s, %d x %d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), Width, Height);
  return true;
}

// One segment a scene bench times: what the report calls it and the segment's name.
struct BenchedSegment {
  const char* label;    // "meadow (row 1)"
  const char* segment;  // "scene1", "montage8", "fade", …
};

// Each frame's units taken at their median over several plays of the same segment: a frame slow
// in one play only met the machine's hiccup, not its own cost.
inline std::vector<double> MedianUnitsOverPlays(const std::vector<Timings>& plays) {
  std::vector<double> units;
  for (size_t k = 0; k < plays.front().ms.size(); ++k) {
    std::vector<double> frame;
    for (const Timings& t : plays) frame.push_back(t.ms[k] / t.units[k]);
    units.push_back(Median(frame));
  }
  return units;
}

// A scene bench's whole run: `[SHOW_DIR] [--frames] [--plays N] [--no-speed-switches]` from the
// command line (the last draws everything the long way, base/speed_switches.h; `option`
// may claim other arguments, `afterOpen` runs once the show's data is loaded), the warm-up as the
// show does it, then `segments` in the given order, the rows at FramesPerSecond and the rest at
// twice that, with the unit measured around them; prints the unit and one report line per
// segment, and with --frames every frame of the rows. With --plays N (N > 1) all of that is played
// N times, each from a fresh warm-up and the show's starting flags, and the report adds for each
// segment the median, p95 and slowest frame with every frame at its median over the N plays. The
// exit status.
inline int RunSceneBench(int argc, char** argv, const std::vector<BenchedSegment>& segments,
                         const std::function<bool(const std::string&)>& option = nullptr,
                         const std::function<void()>& afterOpen = nullptr) {
  std::string showDir = "build/show";
  bool listFrames = false;
  int plays = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames") listFrames = true;
    else if (arg == "--plays" && i + 1 < argc) plays = std::atoi(argv[++i]);
    else if (arg == "--no-speed-switches") TurnOffSpeedSwitches();
    else if (!option || !option(arg)) showDir = arg;
  }
  if (plays < 1) {
    std::fprintf(stderr, "--plays takes a count of 1 or more\n");
    return 2;
  }
  OffscreenHost host(Width, Height, false);  // the context made by OpenShow stands for the window's
  if (!OpenShow(host, showDir)) return 1;
  if (afterOpen) afterOpen();

  // [play][segment]; the first play's figures are the report's main lines.
  std::vector<std::vector<Timings>> played(plays);
  std::vector<double> rowUnits;
  double glowBefore = 0, glowAfter = 0;
  for (int play = 0; play < plays; ++play) {
    StartFreshPlay();
    SceneTimeline[1].Setup();  // the warm-up
    SceneTimeline[1].Render(0.0);
    SceneTimeline[1].Teardown();
    if (play == 0) glowBefore = Median(GlowTimes(GlowSamples));
    for (const BenchedSegment& b : segments) {
      const ShowSegment& segment = *FindSegment(b.segment);
      played[play].push_back(SegmentFrames(segment, BenchRate(segment)));
      if (play == 0 && segment.kind == SegmentKind::Row)
        rowUnits.insert(rowUnits.end(), played[play].back().units.begin(), played[play].back().units.end());
    }
    if (play == 0) glowAfter = Median(GlowTimes(GlowSamples));
  }
  const std::vector<Timings>& timings = played.front();
  const Summary local = Summarise(rowUnits);

  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms before the rows, %.1f after; "
              "around the blocks of %d frames %.1f to %.1f (median %.1f)\n",
              glowBefore, glowAfter, FramesPerBlock, *std::min_element(rowUnits.begin(), rowUnits.end()), local.worst,
              local.median);
  for (size_t i = 0; i < segments.size(); ++i) {
    Report(segments[i].label, timings[i], BenchRate(*FindSegment(segments[i].segment)));
  }
  if (plays > 1) {
    std::printf("Every frame at its median over %d plays:\n", plays);
    for (size_t i = 0; i < segments.size(); ++i) {
      std::vector<Timings> segmentPlays;
      for (const std::vector<Timings>& play : played) segmentPlays.push_back(play[i]);
      const Summary s = Summarise(MedianUnitsOverPlays(segmentPlays));
      std::printf("%-26s %4zu frames  Glow units: median %4.2f p95 %4.2f worst %4.2f at %.3f s\n", segments[i].label,
                  timings[i].ms.size(), s.median, s.p95, s.worst,
                  s.worstFrame / BenchRate(*FindSegment(segments[i].segment)));
    }
  }
  if (listFrames)
    for (size_t i = 0; i < segments.size(); ++i)
      if (FindSegment(segments[i].segment)->kind == SegmentKind::Row)
        ListFrames(segments[i].segment, timings[i], FramesPerSecond);
  platform::DestroyOffscreenContext();
  return 0;
}

}  // namespace scene_bench
