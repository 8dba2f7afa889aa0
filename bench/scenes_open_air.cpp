// Frame cost of the open-air scenes at 800 × 600 on this machine's renderer, in the unit of
// full-screen work: one Glow(5, 0.005) on a cleared frame, measured in the same run.
//
//   bench_scenes_open_air [SHOW_DIR] [--with-anisotropy] [--frames]
//
// SHOW_DIR defaults to build/show (the folder scripts/make_show.sh fills). On a software renderer
// the pictures are sampled without anisotropy; --with-anisotropy sets it to 2 on every catalogue
// texture, to show what that costs here. --frames lists every timeline frame's time.
//
// Every frame is drawn as the main loop draws it (DrawTimelineFrame: the scene with its
// dissolves and captures), in time order at 8 frames per second of show time, and timed as
// bench/scene_frame_cost.h says; the montage replays (DrawMontageFrame) the same way. Prints
// median, 95th percentile and worst, in milliseconds and in Glow units.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/scene_frame_cost.h"

namespace {

constexpr GLuint LastCatalogueTexture = 50;  // the catalogue's textures are names 1 … 50

}  // namespace

int main(int argc, char** argv) {
  using namespace scene_bench;
  std::string showDir = "build/show";
  bool describedSampling = false, listFrames = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--with-anisotropy") describedSampling = true;
    else if (std::string(argv[i]) == "--frames") listFrames = true;
    else showDir = argv[i];
  }
  OffscreenHost host(Width, Height, false);  // the context made by OpenShow stands for the window's
  if (!OpenShow(host, showDir)) return 1;
  if (describedSampling)  // what anisotropy 2 on every picture would cost on this renderer
    for (GLuint name = 1; name <= LastCatalogueTexture; ++name) {
      glBindTexture(GL_TEXTURE_2D, name);
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 2.0f);
    }

  // The warm-up, as the show does it, then the two rows with the unit measured around them.
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings meadow = TimelineFrames(1);
  const Timings colonnade = TimelineFrames(2);
  const Timings meadowReplay = MontageFrames(8);
  const Timings colonnadeReplay = MontageFrames(7);
  const double glowAfter = Median(GlowTimes(GlowSamples));
  std::vector<double> localUnits = meadow.units;
  localUnits.insert(localUnits.end(), colonnade.units.begin(), colonnade.units.end());
  const Summary local = Summarise(localUnits);

  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms before the rows, %.1f after; "
              "around the blocks of %d frames %.1f to %.1f (median %.1f)\n",
              glowBefore, glowAfter, FramesPerBlock, *std::min_element(localUnits.begin(), localUnits.end()),
              local.worst, local.median);
  Report("meadow (row 1)", meadow, FramesPerSecond);
  Report("colonnade (row 2)", colonnade, FramesPerSecond);
  Report("meadow montage replay", meadowReplay, 2 * FramesPerSecond);
  Report("colonnade montage replay", colonnadeReplay, 2 * FramesPerSecond);
  if (listFrames) {
    ListFrames("row 1", meadow, FramesPerSecond);
    ListFrames("row 2", colonnade, FramesPerSecond);
  }
  platform::DestroyOffscreenContext();
  return 0;
}
