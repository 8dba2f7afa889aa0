// Frame cost of the water temple (row 9), its montage replay and the show's ending (the fade and
// the end screen) at 800 × 600 on this machine's renderer, in the unit of full-screen work: one
// Glow(5, 0.005) on a cleared frame, measured in the same run.
//
//   bench_scenes_water_temple [SHOW_DIR] [--frames]
//
// SHOW_DIR defaults to build/show. --frames lists every frame of row 9.
//
// Every frame is drawn as the main loop draws it, in time order, the row at 8 frames per second
// of show time and the montage tile, the fade and the end screen at 16, entered as the show enters
// them, and timed as bench/scene_frame_cost.h says. Prints median, 95th percentile and worst, in
// milliseconds and in Glow units.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/scene_frame_cost.h"

int main(int argc, char** argv) {
  using namespace scene_bench;
  std::string showDir = "build/show";
  bool listFrames = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--frames") listFrames = true;
    else showDir = argv[i];
  }
  OffscreenHost host(Width, Height, false);  // the context made by OpenShow stands for the window's
  if (!OpenShow(host, showDir)) return 1;

  // The warm-up, as the show does it, then the row, its replay and the ending in the show's order.
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings temple = TimelineFrames(9);
  const Timings templeReplay = MontageFrames(0);
  const Timings fade = SegmentFrames(*FindSegment("fade"), 2 * FramesPerSecond);
  const Timings end = SegmentFrames(*FindSegment("end"), 2 * FramesPerSecond);
  const double glowAfter = Median(GlowTimes(GlowSamples));
  const Summary local = Summarise(temple.units);

  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms before the rows, %.1f after; "
              "around the blocks of %d frames %.1f to %.1f (median %.1f)\n",
              glowBefore, glowAfter, FramesPerBlock, *std::min_element(temple.units.begin(), temple.units.end()),
              local.worst, local.median);
  Report("water temple (row 9)", temple, FramesPerSecond);
  Report("water temple replay", templeReplay, 2 * FramesPerSecond);
  Report("fade", fade, 2 * FramesPerSecond);
  Report("end screen", end, 2 * FramesPerSecond);
  if (listFrames) ListFrames("row 9", temple, FramesPerSecond);
  platform::DestroyOffscreenContext();
  return 0;
}
