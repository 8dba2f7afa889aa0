// Frame cost of the galleries (the entrance, row 3, and the mirror hall, row 4) and their montage
// replays at 800 × 600 on this machine's renderer, in the unit of full-screen work: one
// Glow(5, 0.005) on a cleared frame, measured around every 16 frames (bench/scene_frame_cost.h,
// the open-air bench's measurement).
//
//   bench_scenes_galleries [SHOW_DIR] [--frames]
//
// SHOW_DIR defaults to build/show. Every frame is drawn as the main loop draws it, in time order,
// 8 frames per second of show time in the rows and 16 in the replays. --frames lists every
// timeline frame's time.
#include <cstdio>
#include <string>

#include "app/scene.h"
#include "bench/offscreen_host.h"
#include "bench/scene_frame_cost.h"
#include "platform/memory.h"
#include "platform/offscreen.h"
#include "render/gl.h"
#include "render/settings.h"
#include "tests/support/show_assets.h"

using namespace scene_bench;

int main(int argc, char** argv) {
  platform::ConfigureHeap();  // as the show does first thing
  std::string showDir = "build/show";
  bool listFrames = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--frames") listFrames = true;
    else showDir = argv[i];
  }
  OffscreenHost host(Width, Height, false);  // the context made below stands for the window's
  const char* error = nullptr;
  if (!platform::CreateOffscreenContext(Width, Height, &error)) {
    std::fprintf(stderr, "no offscreen context: %s\n", error ? error : "");
    return 1;
  }
  ResetSettings();
  if (!LoadShowAssets(showDir)) {
    std::fprintf(stderr, "cannot unpack %s/data.gm\n", showDir.c_str());
    return 1;
  }
  std::printf("renderer: %s, %d x %d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), Width,
              Height);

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
  const std::vector<double> localUnits = UnitsOf({&entrance, &mirrorHall});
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
