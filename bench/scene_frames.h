// Frame cost of the scenes, shared by the scene benchmarks: every frame drawn as the main loop
// draws it and timed on the wall clock to the end of glFinish (the renderer runs its own threads),
// counted in the unit of full-screen work, one Glow(5, 0.005) on a cleared frame.
//
// This machine's speed drifts within a run by more than the figures should, so the unit is
// measured again around every 16 frames (5 samples each side), and each frame is counted in the
// unit of its moment.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/show_segments.h"
#include "bench/median.h"
#include "render/gl.h"
#include "render/screen_effects.h"

namespace scene_frames {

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

// Glow between blocks only overwrites the scratch copy and the frame, which every timed frame
// redraws from its clear; the dissolves then blend another picture at the same cost.
struct Timings {
  std::vector<double> ms;     // per frame
  std::vector<double> units;  // per frame: the median of the Glow samples just before and after its block
};

template <typename DrawFrame>
Timings TimeFrames(int frames, const DrawFrame& draw) {
  Timings t;
  std::vector<double> before = GlowTimes(GlowSamplesPerCheck);
  for (int first = 0; first < frames; first += FramesPerBlock) {
    const int last = std::min(frames, first + FramesPerBlock);
    for (int k = first; k < last; ++k) t.ms.push_back(MillisecondsOf([&] { draw(k); }));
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

// The range of the local units (min, median, max) over some timings.
inline void ReportUnits(double before, double after, const std::vector<const Timings*>& timings) {
  std::vector<double> local;
  for (const Timings* t : timings) local.insert(local.end(), t->units.begin(), t->units.end());
  const Summary s = Summarise(local);
  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms before the rows, %.1f after; "
              "around the blocks of %d frames %.1f to %.1f (median %.1f)\n",
              before, after, FramesPerBlock, *std::min_element(local.begin(), local.end()), s.worst, s.median);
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

// Every frame's time and units, one line each.
inline void ListFrames(const char* what, const Timings& t, double framesPerSecond) {
  for (size_t k = 0; k < t.ms.size(); ++k)
    std::printf("%s  t %7.3f s  %6.1f ms  %4.2f units\n", what, k / framesPerSecond, t.ms[k], t.ms[k] / t.units[k]);
}

}  // namespace scene_frames
