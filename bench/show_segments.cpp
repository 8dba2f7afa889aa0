// Frame cost of the whole show, segment by segment, at 800 × 600 on this machine's renderer, in the
// unit of full-screen work (one Glow(5, 0.005) on a cleared frame, measured around every block of
// frames in the same run; bench/scene_frame_cost.h).
//
//   bench_show_segments [SHOW_DIR] [--fps N] [--cold]
//
// SHOW_DIR defaults to build/show. The show's twenty segments are played in the show's order from
// the warm-up on, each entered and left as the show does, N frames per second of show time
// (default 8; the montage tiles, a quarter of T long, at twice that). For each segment: its first
// frame (the one after the cut), median, 95th percentile and slowest frame in units, and the share
// of the frames' wall clock spent in the frame's own calls (the show's side: its arithmetic, its
// state changes and whatever the driver does or waits for inside them, a frame copy for instance)
// against waiting in glFinish for the renderer's threads to finish the frame. Prints a Markdown table.
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "base/speed_switches.h"
#include "bench/scene_frame_cost.h"
#include "bench/segment_names.h"

namespace {

double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

}  // namespace

int main(int argc, char** argv) {
  using namespace scene_bench;
  std::string showDir = "build/show";
  double fps = FramesPerSecond;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fps" && i + 1 < argc) fps = std::atof(argv[++i]);
    else if (arg == "--cold") SpeedSwitch.rendererWarmUp = false;
    else showDir = arg;
  }
  if (!(fps > 0)) {
    std::fprintf(stderr, "usage: bench_show_segments [SHOW_DIR] [--fps N] [--cold]\n");
    return 2;
  }
  OffscreenHost host(Width, Height, false);  // the context made by OpenShow stands for the window's
  if (!OpenShow(host, showDir)) return 1;

  // The warm-up, as the show does it.
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  const double glowBefore = Median(GlowTimes(GlowSamples));

  std::printf("\n| segment | shows | frames | first | median | p95 | slowest (at) | in the calls | waiting for the renderer |\n");
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
  double showMs = 0, showCallsMs = 0;
  for (const ShowSegment& segment : ShowSegments) {
    const double rate = segment.kind == SegmentKind::MontageTile ? 2 * fps : fps;
    const Timings t = SegmentFrames(segment, rate);
    std::vector<double> units;
    for (size_t k = 0; k < t.ms.size(); ++k) units.push_back(t.ms[k] / t.units[k]);
    const Summary s = Summarise(units);
    const double calls = Sum(t.callsMs) / Sum(t.ms);
    showMs += Sum(t.ms);
    showCallsMs += Sum(t.callsMs);
    std::printf("| %s | %s | %zu | %.2f | %.2f | %.2f | %.2f (%.2f s) | %.0f%% | %.0f%% |\n", segment.name,
                WhatItShows(segment), t.ms.size(), units.front(), s.median, s.p95, s.worst, s.worstFrame / rate, 100 * calls, 100 * (1 - calls));
    std::fflush(stdout);
  }
  const double glowAfter = Median(GlowTimes(GlowSamples));
  std::printf("\nGlow(5, 0.005) on a cleared frame: %.1f ms before the show, %.1f after. Over every frame: %.0f%% "
              "in the calls, %.0f%% waiting.\n",
              glowBefore, glowAfter, 100 * showCallsMs / showMs, 100 * (1 - showCallsMs / showMs));
  platform::DestroyOffscreenContext();
  return 0;
}
