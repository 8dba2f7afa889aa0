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
// replays (DrawMontageFrame) are timed the same way. The unit is measured again around every 16
// frames (5 samples each side), and each frame is counted in the unit of its moment. Prints
// median, 95th percentile and worst, in milliseconds and in Glow units.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_host.h"
#include "app/show_segments.h"
#include "bench/median.h"
#include "bench/offscreen_host.h"
#include "platform/memory.h"
#include "platform/offscreen.h"
#include "render/gl.h"
#include "render/screen_effects.h"
#include "render/settings.h"
#include "tests/support/show_assets.h"

namespace {

constexpr int Width = 800, Height = 600;
constexpr double FramesPerSecond = 8;
constexpr int GlowSamples = 41;        // for the run's unit
constexpr int FramesPerBlock = 16;     // frames between two local measurements of the unit
constexpr int GlowSamplesPerCheck = 5;
constexpr GLuint LastCatalogueTexture = 50;  // the catalogue's textures are names 1 … 50

double MillisecondsOf(const std::function<void()>& work) {
  glFinish();
  const auto start = std::chrono::steady_clock::now();
  work();
  glFinish();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// `samples` Glow(5, 0.005) on a cleared frame.
std::vector<double> GlowTimes(int samples) {
  std::vector<double> ms;
  for (int i = 0; i < samples; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ms.push_back(MillisecondsOf([] { Glow(5, 0.005); }));
  }
  return ms;
}

// Frame times with the unit measured around each block of frames: this machine's speed drifts
// within a run by more than the figures should, and a frame is best compared with the unit of the
// same moment. Glow between blocks only overwrites the scratch copy and the frame, which every
// timed frame redraws from its clear; the dissolves then blend another picture at the same cost.
struct Timings {
  std::vector<double> ms;     // per frame
  std::vector<double> units;  // per frame: the median of the Glow samples just before and after its block
};

template <typename DrawFrame>
Timings TimeFrames(int frames, const DrawFrame& draw) {
  Timings t;
  std::vector<double> before = GlowTimes(GlowSamplesPerCheck);
  for (int first = 0; first < frames; first += FramesPerBlock) {
    const int last = std::min(frames, first + FramesPerBlock);
    for (int k = first; k < last; ++k) t.ms.push_back(MillisecondsOf([&] { draw(k); }));
    std::vector<double> after = GlowTimes(GlowSamplesPerCheck);
    std::vector<double> around = before;
    around.insert(around.end(), after.begin(), after.end());
    t.units.insert(t.units.end(), last - first, Median(around));
    before = std::move(after);
  }
  return t;
}

struct Summary {
  double median, p95, worst;
  size_t worstFrame;  // index of the slowest frame
};

Summary Summarise(std::vector<double> values) {
  const size_t worstFrame = std::max_element(values.begin(), values.end()) - values.begin();
  std::sort(values.begin(), values.end());
  return {Median(values), values[std::min(values.size() - 1, values.size() * 95 / 100)], values.back(), worstFrame};
}

// In milliseconds, and in units: each frame against its local unit. `framesPerSecond` turns the
// slowest frame's index into its time in the row or segment.
void Report(const char* what, const Timings& t, double framesPerSecond) {
  std::vector<double> ratios;
  for (size_t k = 0; k < t.ms.size(); ++k) ratios.push_back(t.ms[k] / t.units[k]);
  const Summary ms = Summarise(t.ms), units = Summarise(ratios);
  std::printf("%-26s %4zu frames  ms: median %5.1f p95 %5.1f worst %5.1f   Glow units: median %4.2f p95 %4.2f "
              "worst %4.2f at %.3f s\n",
              what, t.ms.size(), ms.median, ms.p95, ms.worst, units.median, units.p95, units.worst,
              units.worstFrame / framesPerSecond);
}

// A segment's frames in time order, as the main loop draws them, from 0 to its duration, entered
// and left the way the show does.
Timings SegmentFrames(const ShowSegment& segment, double framesPerSecond) {
  EnterSegment(segment);
  const double duration = SegmentDuration(segment);
  int frames = 0;
  while (frames / framesPerSecond <= duration) ++frames;
  Timings t = TimeFrames(frames, [&](int k) { DrawSegmentFrame(segment, k / framesPerSecond); });
  LeaveSegment(segment);
  return t;
}

Timings TimelineFrames(int row) { return SegmentFrames(ShowSegments[row - 1], FramesPerSecond); }
// Montage tile k (8: the meadow, 7: the colonnade) over its T/4 seconds, at twice the rate.
Timings MontageFrames(int k) { return SegmentFrames(ShowSegments[SceneCount + k], 2 * FramesPerSecond); }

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
  if (!LoadShowAssets(showDir)) {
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
  if (listFrames)
    for (const auto& [row, timings] : {std::pair{1, &meadow}, std::pair{2, &colonnade}})
      for (size_t k = 0; k < timings->ms.size(); ++k)
        std::printf("row %d  t %7.3f s  %6.1f ms  %4.2f units\n", row, k / FramesPerSecond, timings->ms[k],
                    timings->ms[k] / timings->units[k]);
  platform::DestroyOffscreenContext();
  return 0;
}
