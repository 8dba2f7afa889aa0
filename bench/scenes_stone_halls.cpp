// Frame cost of the stone halls, the stair hall (row 5) and the underground gate (row 6), at
// 800 × 600 on this machine's renderer, in the unit of full-screen work: one Glow(5, 0.005) on a
// cleared frame, measured in the same run.
//
//   bench_scenes_stone_halls [SHOW_DIR] [--frames]
//
// SHOW_DIR defaults to build/show. --frames lists every timeline frame's time.
//
// Every frame is drawn as the main loop draws it, in time order at 8 frames per second of show
// time, the rows entered as the show enters them (the underground right after the stair hall, so
// its first frames find what the stair hall leaves), and timed as bench/scene_frame_cost.h says;
// then the two montage replays in the montage's order (the underground's tile before the stair
// hall's). Prints median, 95th percentile and worst, in milliseconds and in Glow units.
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

  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings stairHall = TimelineFrames(5);
  const Timings underground = TimelineFrames(6);
  const Timings undergroundReplay = MontageFrames(3);
  const Timings stairHallReplay = MontageFrames(4);
  const double glowAfter = Median(GlowTimes(GlowSamples));
  std::vector<double> localUnits = stairHall.units;
  localUnits.insert(localUnits.end(), underground.units.begin(), underground.units.end());
  const Summary local = Summarise(localUnits);

  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms before the rows, %.1f after; "
              "around the blocks of %d frames %.1f to %.1f (median %.1f)\n",
              glowBefore, glowAfter, FramesPerBlock, *std::min_element(localUnits.begin(), localUnits.end()),
              local.worst, local.median);
  Report("stair hall (row 5)", stairHall, FramesPerSecond);
  Report("underground gate (row 6)", underground, FramesPerSecond);
  Report("underground replay", undergroundReplay, 2 * FramesPerSecond);
  Report("stair hall replay", stairHallReplay, 2 * FramesPerSecond);
  if (listFrames) {
    ListFrames("row 5", stairHall, FramesPerSecond);
    ListFrames("row 6", underground, FramesPerSecond);
  }
  platform::DestroyOffscreenContext();
  return 0;
}
