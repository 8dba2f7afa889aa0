// Frame cost of the open-air scenes at 800 × 600 on this machine's renderer, in the unit of
// full-screen work: one Glow(5, 0.005) on a cleared frame, measured in the same run.
//
//   bench_scenes_open_air [SHOW_DIR] [--with-anisotropy] [--frames] [--plays N] [--no-speed-switches]
//
// SHOW_DIR defaults to build/show (the folder scripts/make_show.sh fills). On a software renderer
// the pictures are sampled without anisotropy; --with-anisotropy sets it to 2 on every catalogue
// texture, to show what that costs here. --frames lists every timeline frame's time; --plays N
// plays it all N times and adds each frame at its median over the plays.
//
// Every frame is drawn as the main loop draws it (DrawTimelineFrame: the scene with its
// dissolves and captures), in time order at 8 frames per second of show time, and timed as
// bench/scene_frame_cost.h says; the montage replays (DrawMontageFrame) the same way. Prints
// median, 95th percentile and worst, in milliseconds and in Glow units.
#include <string>

#include "bench/scene_frame_cost.h"

namespace {

constexpr GLuint LastCatalogueTexture = 50;  // the catalogue's textures are names 1 … 50

}  // namespace

int main(int argc, char** argv) {
  bool describedSampling = false;
  return scene_bench::RunSceneBench(
      argc, argv,
      {{"meadow (row 1)", "scene1"},
       {"colonnade (row 2)", "scene2"},
       {"meadow montage replay", "montage1"},
       {"colonnade montage replay", "montage2"}},
      [&](const std::string& arg) { return arg == "--with-anisotropy" && (describedSampling = true); },
      [&] {
        if (!describedSampling) return;
        // What anisotropy 2 on every picture would cost on this renderer.
        for (GLuint name = 1; name <= LastCatalogueTexture; ++name) {
          glBindTexture(GL_TEXTURE_2D, name);
          glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 2.0f);
        }
      });
}
