// Frame cost of the open-air scenes at 800 × 600 on this machine's renderer, in the unit of
// full-screen work: one Glow(5, 0.005) on a cleared frame, measured in the same run (the
// measurement is bench/scene_frame_cost.h's).
//
//   bench_scenes_open_air [SHOW_DIR] [--with-anisotropy] [--frames]
//
// SHOW_DIR defaults to build/show (the folder scripts/make_show.sh fills). On a software renderer
// the pictures are sampled without anisotropy; --with-anisotropy sets it to 2 on every catalogue
// texture, to show what that costs here. --frames lists every timeline frame's time.
//
// The meadow and the colonnade at 8 frames per second of show time, then their montage replays.
#include "bench/scene_frame_cost.h"

int main(int argc, char** argv) {
  using namespace scene_bench;
  const Options options = ParseOptions(argc, argv);
  if (!StartShow(options)) return 1;

  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings meadow = TimelineFrames(1);
  const Timings colonnade = TimelineFrames(2);
  const Timings meadowReplay = MontageFrames(8);
  const Timings colonnadeReplay = MontageFrames(7);
  const double glowAfter = Median(GlowTimes(GlowSamples));

  ReportUnit(glowBefore, glowAfter, {&meadow, &colonnade});
  Report("meadow (row 1)", meadow, FramesPerSecond);
  Report("colonnade (row 2)", colonnade, FramesPerSecond);
  Report("meadow montage replay", meadowReplay, 2 * FramesPerSecond);
  Report("colonnade montage replay", colonnadeReplay, 2 * FramesPerSecond);
  if (options.listFrames) {
    ListFrames("row 1", meadow, FramesPerSecond);
    ListFrames("row 2", colonnade, FramesPerSecond);
  }
  platform::DestroyOffscreenContext();
  return 0;
}
