// Frame cost of the water temple (row 9), its montage replay and the show's ending (the fade and
// the end screen) at 800 × 600 on this machine's renderer, in the unit of full-screen work: one
// Glow(5, 0.005) on a cleared frame, measured in the same run.
//
//   bench_scenes_water_temple [SHOW_DIR] [--frames] [--plays N] [--no-speed-switches]
//
// SHOW_DIR defaults to build/show. --frames lists every frame of row 9.
//
// Every frame is drawn as the main loop draws it, in time order, the row at 8 frames per second
// of show time and the montage tile, the fade and the end screen at 16, entered as the show enters
// them, and timed as bench/scene_frame_cost.h says. Prints median, 95th percentile and worst, in
// milliseconds and in Glow units.
#include "bench/scene_frame_cost.h"

int main(int argc, char** argv) {
  return scene_bench::RunSceneBench(argc, argv,
                                    {{"water temple (row 9)", "scene9"},
                                     {"water temple replay", "montage9"},
                                     {"fade", "fade"},
                                     {"end screen", "end"}});
}
