// Frame cost of the stone halls, the stair hall (row 5) and the underground gate (row 6), at
// 800 × 600 on this machine's renderer, in the unit of full-screen work: one Glow(5, 0.005) on a
// cleared frame, measured in the same run (the measurement is bench/scene_frame_cost.h's).
//
//   bench_scenes_stone_halls [SHOW_DIR] [--with-anisotropy] [--frames]
//
// The two rows at 8 frames per second of show time, then their montage replays. The underground
// row is played right after the stair hall, as in the show, so its first frames find the state the
// stair hall leaves.
#include "bench/scene_frame_cost.h"

int main(int argc, char** argv) {
  using namespace scene_bench;
  const Options options = ParseOptions(argc, argv);
  if (!StartShow(options)) return 1;

  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings stairHall = TimelineFrames(5);
  const Timings underground = TimelineFrames(6);
  const Timings undergroundReplay = MontageFrames(3);  // the montage plays scene 6 before scene 5
  const Timings stairHallReplay = MontageFrames(4);
  const double glowAfter = Median(GlowTimes(GlowSamples));

  ReportUnit(glowBefore, glowAfter, {&stairHall, &underground});
  Report("stair hall (row 5)", stairHall, FramesPerSecond);
  Report("underground gate (row 6)", underground, FramesPerSecond);
  Report("stair hall montage replay", stairHallReplay, 2 * FramesPerSecond);
  Report("underground montage replay", undergroundReplay, 2 * FramesPerSecond);
  if (options.listFrames) {
    ListFrames("row 5", stairHall, FramesPerSecond);
    ListFrames("row 6", underground, FramesPerSecond);
  }
  platform::DestroyOffscreenContext();
  return 0;
}
