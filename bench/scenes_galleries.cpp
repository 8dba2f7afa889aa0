// Frame cost of the galleries (the entrance, row 3, and the mirror hall, row 4) and their montage
// replays at 800 × 600 on this machine's renderer, in the unit of full-screen work: one
// Glow(5, 0.005) on a cleared frame, measured around every 16 frames (bench/scene_frame_cost.h,
// the measurement the scene benches share).
//
//   bench_scenes_galleries [SHOW_DIR] [--frames] [--plays N] [--no-speed-switches]
//
// SHOW_DIR defaults to build/show. Every frame is drawn as the main loop draws it, in time order,
// 8 frames per second of show time in the rows and 16 in the replays. --frames lists every
// timeline frame's time.
#include "bench/scene_frame_cost.h"

int main(int argc, char** argv) {
  return scene_bench::RunSceneBench(argc, argv,
                                    {{"entrance (row 3)", "scene3"},
                                     {"mirror hall (row 4)", "scene4"},
                                     {"entrance montage replay", "montage3"},
                                     {"mirror hall montage replay", "montage4"}});
}
