// Frame cost of the beam chamber (row 7) and the gear machine (row 8, with the main loop's trail,
// dissolves and glow) at 800 × 600 on this machine's renderer, in the unit of full-screen work:
// one Glow(5, 0.005) on a cleared frame, measured in the same run.
//
//   bench_scenes_beams_gears [SHOW_DIR] [--frames] [--plays N] [--no-speed-switches]
//
// SHOW_DIR defaults to build/show. --frames lists every timeline frame's time.
//
// Every frame is drawn as the main loop draws it, in time order at 8 frames per second of show
// time, the rows entered as the show enters them (the second T from row 7 on), and timed as
// bench/scene_frame_cost.h says; then the two montage replays in the montage's order (the gear
// machine's tile before the beam chamber's). Prints median, 95th percentile and worst, in
// milliseconds and in Glow units.
#include "bench/scene_frame_cost.h"

int main(int argc, char** argv) {
  return scene_bench::RunSceneBench(argc, argv,
                                    {{"beam chamber (row 7)", "scene7"},
                                     {"gear machine (row 8)", "scene8"},
                                     {"gear machine replay", "montage8"},
                                     {"beam chamber replay", "montage7"}});
}
