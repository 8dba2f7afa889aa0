// Frame cost of the galleries (the entrance, row 3, and the mirror hall, row 4) and their montage
// replays at 800 × 600 on this machine's renderer, in the unit of full-screen work: one
// Glow(5, 0.005) on a cleared frame, measured around every 16 frames (bench/scene_frame_cost.h,
// the measurement the scene benches share).
//
//   bench_scenes_galleries [SHOW_DIR] [--frames]
//
// SHOW_DIR defaults to build/show. Every frame is drawn as the main loop draws it, in time order,
// 8 frames per second of show time in the rows and 16 in the replays. --frames lists every
// timeline frame's time.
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

  // The warm-up, as the show does it, then the two rows and their replays (tile 6 replays the
  // entrance, tile 5 the mirror hall).
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings entrance = TimelineFrames(3);
  const Timings mirrorHall = TimelineFrames(4);
  const Timings entranceReplay = MontageFrames(6);
  const Timings mirrorHallReplay = MontageFrames(5);
  const double glowAfter = Median(GlowTimes(GlowSamples));
  std::vector<double> localUnits = entrance.units;
  localUnits.insert(localUnits.end(), mirrorHall.units.begin(), mirrorHall.units.end());
  const Summary local = Summarise(localUnits);

  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms before the rows, %.1f after; "
              "around the blocks of %d frames %.1f to %.1f (median %.1f)\n",
              glowBefore, glowAfter, FramesPerBlock, *std::min_element(localUnits.begin(), localUnits.end()),
              local.worst, local.median);
  Report("entrance (row 3)", entrance, FramesPerSecond);
  Report("mirror hall (row 4)", mirrorHall, FramesPerSecond);
  Report("entrance montage replay", entranceReplay, 2 * FramesPerSecond);
  Report("mirror hall montage replay", mirrorHallReplay, 2 * FramesPerSecond);
  if (listFrames) {
    ListFrames("row 3", entrance, FramesPerSecond);
    ListFrames("row 4", mirrorHall, FramesPerSecond);
  }
  platform::DestroyOffscreenContext();
  return 0;
}
