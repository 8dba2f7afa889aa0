// Frame cost of the water temple (row 9), its montage replay and the show's ending (the fade and
// the end screen) at 800 × 600 on this machine's renderer, in the unit of full-screen work: one
// Glow(5, 0.005) on a cleared frame, measured in the same run around every block of frames
// (bench/scene_frames.h).
//
//   bench_scenes_water_temple [SHOW_DIR] [--frames]
//
// SHOW_DIR defaults to build/show (the folder scripts/make_show.sh fills). Row 9 is drawn at 8
// frames per second of show time, the montage tile, the fade and the end screen at 16, each frame
// as the main loop draws it. --frames lists every frame of row 9.
#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_host.h"
#include "app/show_segments.h"
#include "bench/median.h"
#include "bench/offscreen_host.h"
#include "bench/scene_frames.h"
#include "platform/memory.h"
#include "platform/offscreen.h"
#include "render/gl.h"
#include "render/settings.h"
#include "tests/support/show_assets.h"

namespace {

using namespace scene_frames;

constexpr int Width = 800, Height = 600;
constexpr double FramesPerSecond = 8;
constexpr int GlowSamples = 41;  // for the run's unit
constexpr int Row = 9;

}  // namespace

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

  // The warm-up, as the show does it, then the row, its replay and the ending in the show's order.
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  const double glowBefore = Median(GlowTimes(GlowSamples));
  const Timings temple = SegmentFrames(ShowSegments[Row - 1], FramesPerSecond);
  const Timings templeReplay = SegmentFrames(*FindSegment("montage9"), 2 * FramesPerSecond);
  const Timings fade = SegmentFrames(*FindSegment("fade"), 2 * FramesPerSecond);
  const Timings end = SegmentFrames(*FindSegment("end"), 2 * FramesPerSecond);
  const double glowAfter = Median(GlowTimes(GlowSamples));

  ReportUnits(glowBefore, glowAfter, {&temple});
  Report("water temple (row 9)", temple, FramesPerSecond);
  Report("water temple montage", templeReplay, 2 * FramesPerSecond);
  Report("fade", fade, 2 * FramesPerSecond);
  Report("end screen", end, 2 * FramesPerSecond);
  if (listFrames) ListFrames("row 9", temple, FramesPerSecond);
  platform::DestroyOffscreenContext();
  return 0;
}
