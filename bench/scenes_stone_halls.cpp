// Frame cost of the stone halls, the stair hall (row 5) and the underground gate (row 6), at
// 800 × 600 on this machine's renderer, in the unit of full-screen work: one Glow(5, 0.005) on a
// cleared frame, measured in the same run.
//
//   bench_scenes_stone_halls [SHOW_DIR] [--frames] [--plays N] [--no-speed-switches]
//
// SHOW_DIR defaults to build/show. --frames lists every timeline frame's time.
//
// Every frame is drawn as the main loop draws it, in time order at 8 frames per second of show
// time, the rows entered as the show enters them (the underground right after the stair hall, so
// its first frames find what the stair hall leaves), and timed as bench/scene_frame_cost.h says;
// then the two montage replays in the montage's order (the underground's tile before the stair
// hall's). Prints median, 95th percentile and worst, in milliseconds and in Glow units.
#include "bench/scene_frame_cost.h"

int main(int argc, char** argv) {
  return scene_bench::RunSceneBench(argc, argv,
                                    {{"stair hall (row 5)", "scene5"},
                                     {"underground gate (row 6)", "scene6"},
                                     {"underground replay", "montage6"},
                                     {"stair hall replay", "montage5"}});
}
