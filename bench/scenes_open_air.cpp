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
// dissolves and captures), in time order at 8 frames per second of show time, and timed from the
// call to the end of glFinish on the wall clock (the renderer runs its own threads). The montage
// replays (DrawMontageFrame) are timed the same way. Prints median, 95th percentile and worst,
// in milliseconds and in Glow units.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/settings.h"
#include "app/show_host.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "app/window.h"
#include "assets/catalogue.h"
#include "bench/offscreen_host.h"
#include "platform/memory.h"
#include "platform/offscreen.h"
#include "render/gl.h"
#include "render/screen_effects.h"

namespace {

constexpr int Width = 800, Height = 600;
constexpr double FramesPerSecond = 8;
constexpr int GlowSamples = 41;
constexpr GLuint LastCatalogueTexture = 50;  // the catalogue's textures are names 1 … 50

double MillisecondsOf(const std::function<void()>& work) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  work();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Summary {
  double median, p95, worst;
  size_t worstFrame;  // index of the slowest frame
};

Summary Summarise(std::vector<double> ms) {
  const size_t worstFrame = std::max_element(ms.begin(), ms.end()) - ms.begin();
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back(), worstFrame};
}

// `framesPerSecond` turns the slowest frame's index into its time in the row or segment.
void Report(const char* what, size_t frames, const Summary& s, double glow, double framesPerSecond) {
  std::printf("%-28s %5zu frames  median %6.1f ms (%4.2f Glow)  p95 %6.1f ms (%4.2f)  worst %6.1f ms (%4.2f) at %.3f s\n",
              what, frames, s.median, s.median / glow, s.p95, s.p95 / glow, s.worst, s.worst / glow,
              s.worstFrame / framesPerSecond);
}

double GlowUnit() {
  std::vector<double> ms;
  for (int i = 0; i < GlowSamples; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ms.push_back(MillisecondsOf([] { Glow(5, 0.005); }));
  }
  return Summarise(ms).median;
}

// The row's frames in time order, as the main loop draws them, from 0 to its duration.
std::vector<double> TimelineFrames(int row) {
  const Scene& scene = SceneTimeline[row - 1];
  scene.Setup();
  std::vector<double> ms;
  const double duration = scene.durationUnits * TimeUnit;
  for (int k = 0; k / FramesPerSecond <= duration; ++k)
    ms.push_back(MillisecondsOf([&] { DrawTimelineFrame(row, k / FramesPerSecond); }));
  scene.Teardown();
  return ms;
}

// Montage segment k (8: the meadow, 7: the colonnade) over its T/4 seconds.
std::vector<double> MontageFrames(int k) {
  const Scene& scene = SceneTimeline[8 - k];
  scene.Setup();
  std::vector<double> ms;
  for (int i = 0; i / (2 * FramesPerSecond) < TimeUnit / 4; ++i)
    ms.push_back(MillisecondsOf([&] { DrawMontageFrame(k, i / (2 * FramesPerSecond)); }));
  scene.Teardown();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConfigureHeap();  // as the show does first thing
  std::string showDir = "build/show";
  bool describedSampling = false, listFrames = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--with-anisotropy") describedSampling = true;
    else if (std::string(argv[i]) == "--frames") listFrames = true;
    else showDir = argv[i];
  }
  OffscreenHost host(Width, Height, false);  // the context made below stands for the window's
  const char* error = nullptr;
  if (!platform::CreateOffscreenContext(Width, Height, &error)) {
    std::fprintf(stderr, "no offscreen context: %s\n", error ? error : "");
    return 1;
  }
  ResetSettings();
  CreateRenderContext();
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(showDir);
  const bool unpacked = UnpackArchive("data.gm");
  if (unpacked) LoadAssets();
  RemoveTempFiles();
  std::filesystem::current_path(previous);
  if (!unpacked) {
    std::fprintf(stderr, "cannot unpack %s/data.gm\n", showDir.c_str());
    return 1;
  }
  if (describedSampling)  // what anisotropy 2 on every picture would cost on this renderer
    for (GLuint name = 1; name <= LastCatalogueTexture; ++name) {
      glBindTexture(GL_TEXTURE_2D, name);
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 2.0f);
    }
  std::printf("renderer: %s, %d x %d\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), Width,
              Height);

  // The warm-up, as the show does it, then the two rows with the unit measured around them.
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  const double glowBefore = GlowUnit();
  const std::vector<double> meadow = TimelineFrames(1);
  const std::vector<double> colonnade = TimelineFrames(2);
  BeginMontageSettings();
  const std::vector<double> meadowReplay = MontageFrames(8);
  const std::vector<double> colonnadeReplay = MontageFrames(7);
  const double glowAfter = GlowUnit();
  const double glow = 0.5 * (glowBefore + glowAfter);

  std::printf("Glow(5, 0.005) on a cleared frame: %.1f ms (before %.1f, after %.1f)\n", glow, glowBefore,
              glowAfter);
  Report("meadow (row 1)", meadow.size(), Summarise(meadow), glow, FramesPerSecond);
  Report("colonnade (row 2)", colonnade.size(), Summarise(colonnade), glow, FramesPerSecond);
  Report("meadow montage replay", meadowReplay.size(), Summarise(meadowReplay), glow, 2 * FramesPerSecond);
  Report("colonnade montage replay", colonnadeReplay.size(), Summarise(colonnadeReplay), glow,
         2 * FramesPerSecond);
  if (listFrames)
    for (const auto& [row, frames] : {std::pair{1, &meadow}, std::pair{2, &colonnade}})
      for (size_t k = 0; k < frames->size(); ++k)
        std::printf("row %d  t %7.3f s  %6.1f ms\n", row, k / FramesPerSecond, (*frames)[k]);
  platform::DestroyOffscreenContext();
  return 0;
}
