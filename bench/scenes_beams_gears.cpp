// Frame cost of the beam chamber (row 7) and the gear machine (row 8, with the main loop's trail,
// dissolves and glow) at 800 × 600 on this machine's renderer, in the unit of full-screen work:
// one Glow(5, 0.005) on a cleared frame, measured in the same run.
//
//   bench_scenes_beams_gears [SHOW_DIR] [--frames]
//
// SHOW_DIR defaults to build/show. --frames lists every timeline frame's time.
//
// Every frame is drawn as the main loop draws it, in time order at 8 frames per second of show
// time, the rows entered as the show enters them (the second T from row 7 on), and timed as
// bench/scene_frame_cost.h says; then the two montage replays in the montage's order (the gear
// machine's tile before the beam chamber's). Prints median, 95th percentile and worst, in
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

  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings beams = TimelineFrames(7);
  const Timings gears = TimelineFrames(8);
  const Timings gearsReplay = MontageFrames(1);
  const Timings beamsReplay = MontageFrames(2);
  const double glowAfter = Median(GlowTimes(GlowSamples));
  std::vector<double> localUnits = beams.units;
  localUnits.insert(localUnits.end(), gears.units.begin(), gears.units.end());
  const Summary local = Summarise(localUnits);

  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms before the rows, %.1f after; "
              "around the blocks of %d frames %.1f to %.1f (median %.1f)\n",
              glowBefore, glowAfter, FramesPerBlock, *std::min_element(localUnits.begin(), localUnits.end()),
              local.worst, local.median);
  Report("beam chamber (row 7)", beams, FramesPerSecond);
  Report("gear machine (row 8)", gears, FramesPerSecond);
  Report("gear machine replay", gearsReplay, 2 * FramesPerSecond);
  Report("beam chamber replay", beamsReplay, 2 * FramesPerSecond);
  if (listFrames) {
    ListFrames("row 7", beams, FramesPerSecond);
    ListFrames("row 8", gears, FramesPerSecond);
  }
  platform::DestroyOffscreenContext();
  return 0;
}
