// The show played in real time, as a viewer sees it: the show's own preparation and main loop
// (PrepareShow, PlayShow) on the wall clock, each frame's time taken from one swap to the next
// (so a row's first frame includes the Teardown before it and its own Setup, as the picture
// stands still for all of that), and printed per segment: frames, frames per second, median, 95th
// percentile, slowest and first frame, in milliseconds and in the unit of full-screen work (one
// Glow(5, 0.005) on a cleared frame, the median of samples taken before and after the play).
//
//   bench_realtime [SHOW_DIR] [--cores all|2|both] [--window] [--no-music] [--size WxH]
//                  [--segments NAME,NAME...] [--frames]
//
// SHOW_DIR defaults to build/show. --cores: "all" plays on every core this process may use with
// llvmpipe's default thread count; "2" on the first two of them (CPU affinity) with
// LP_NUM_THREADS=2; "both" (the default) plays once each way, each in a process of its own,
// all cores first. A play of the whole show takes about 374 s.
// --window plays in an SDL window (under Xvfb, say: DISPLAY must be set) whose swap is the real
// one; the default is an offscreen pbuffer whose swap is glFinish (what a software renderer's
// swap waits for before it copies the picture out). The display mode is not switched either way.
// The music plays through SDL2_mixer (SDL_AUDIODRIVER defaults to "dummy", which still decodes the
// stream in real time on the mixer's thread) unless --no-music. --segments plays only the named
// segments, in the show's order, after the same preparation and warm-up (default: the whole
// show). --size defaults to 800x600. --frames lists every frame.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_host.h"
#include "app/show_segments.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "base/gl.h"
#include "base/settings.h"
#include "bench/median.h"
#include "bench/segment_names.h"
#include "platform/memory.h"
#include "platform/music.h"
#include "platform/offscreen.h"
#include "platform/window.h"
#include "render/screen_effects.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Frame {
  int segment;   // index into ShowSegments, or -1 before the first segment
  double ms;     // from the previous swap (or from the window being shown) to this swap's end
};

// The window's stand-in: the wall clock, a swap that ends when the picture is finished, every
// swap's moment recorded against the segment it belongs to.
class RealtimeHost final : public ShowHost {
 public:
  RealtimeHost(int width, int height, bool window, bool music)
      : width(width), height(height), window(window), music(music) {
    SetHost(this);
  }
  bool CreateWindow(int w, int h) override {
    if (!window) return true;
    std::string error;
    if (platform::OpenWindow(w, h, "OpenGL window", &error)) return true;
    std::fprintf(stderr, "window: %s\n", error.c_str());
    return false;
  }
  bool CreateContext() override {
    if (!window) {
      const char* error = nullptr;
      if (platform::CreateOffscreenContext(width, height, &error)) return true;
      std::fprintf(stderr, "offscreen context: %s\n", error ? error : "");
      return false;
    }
    std::string error;
    if (platform::CreateWindowContext(&error)) return true;
    std::fprintf(stderr, "context: %s\n", error.c_str());
    return false;
  }
  void DeleteContext() override {
    if (window) platform::DeleteWindowContext();
    else platform::DestroyOffscreenContext();
  }
  void Swap() override {
    if (window) platform::SwapWindow();
    else glFinish();
    const Clock::time_point now = Clock::now();
    frames.push_back({segment, MsBetween(lastSwap, now)});
    lastSwap = now;
  }
  bool NextMessage(platform::WindowEvent* event) override { return window && platform::PollOneEvent(event); }
  void SwitchDisplayMode(int, int, int) override {}
  void ShowWindow() override {
    if (window) platform::ShowAndFocusWindow();
    lastSwap = Clock::now();
  }
  void RestoreDesktopMode() override {}
  void WarpCursor(int, int) override {}
  // Milliseconds, 32 bits, as the window's clock.
  uint64_t ClockNow() override {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count());
  }
  double SecondsBetween(uint64_t start, uint64_t now) override {
    return static_cast<uint32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start)) * 0.001;
  }
  void StartMusic(const char* fileName) override {
    if (music) platform::MusicStart(fileName);
  }
  void StopMusic() override {
    if (music) platform::MusicStop();
  }
  void SegmentStarted(const char* name) override {
    const ShowSegment* s = FindSegment(name);
    segment = s ? static_cast<int>(s - ShowSegments) : -1;
  }

  std::vector<Frame> frames;

 private:
  int width, height;
  bool window, music;
  int segment = -1;
  Clock::time_point origin = Clock::now(), lastSwap = Clock::now();
};

std::vector<double> GlowSamples(int count) {
  std::vector<double> ms;
  glViewport(0, 0, static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight));
  for (int i = 0; i < count; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    const Clock::time_point start = Clock::now();
    Glow(5, 0.005);
    glFinish();
    ms.push_back(MsBetween(start, Clock::now()));
  }
  return ms;
}

struct Stats {
  size_t frames = 0;
  double seconds = 0, median = 0, p95 = 0, worst = 0, first = 0;
  size_t over33 = 0;  // frames longer than 33 ms (under 30 frames a second)
};

Stats StatsOf(const std::vector<double>& ms, double first) {
  Stats s;
  if (ms.empty()) return s;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  s.frames = ms.size();
  for (double m : ms) s.seconds += m / 1000;
  s.median = Median(sorted);
  s.p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  s.worst = sorted.back();
  s.first = first;
  s.over33 = static_cast<size_t>(std::count_if(ms.begin(), ms.end(), [](double m) { return m > 33.0; }));
  return s;
}

void PrintRow(const char* name, const char* shows, const Stats& s, double unit) {
  std::printf("| %s | %s | %zu | %.1f | %.1f = %.2f | %.1f = %.2f | %.1f = %.2f | %.1f = %.2f | %zu |\n", name, shows,
              s.frames, s.seconds > 0 ? s.frames / s.seconds : 0.0, s.median, s.median / unit, s.p95, s.p95 / unit,
              s.worst, s.worst / unit, s.first, s.first / unit, s.over33);
}

struct Options {
  std::string showDir = "build/show";
  std::string cores = "both";
  bool window = false, music = true, listFrames = false;
  int width = 800, height = 600;
  std::vector<std::string> segments;  // empty: the whole show
};

bool Wanted(const Options& o, const char* name) {
  return o.segments.empty() || std::find(o.segments.begin(), o.segments.end(), name) != o.segments.end();
}

// One play in this process, on the cores it has.
int PlayOnce(const Options& o) {
  platform::ConfigureHeap();  // as the show does first thing
  if (chdir(o.showDir.c_str()) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", o.showDir.c_str());
    return 1;
  }
  ResetSettings();
  ScreenWidth = o.width;
  ScreenHeight = o.height;
  RealtimeHost host(o.width, o.height, o.window, o.music);

  const Clock::time_point prepStart = Clock::now();
  if (!PrepareShow()) {
    RemoveTempFiles();
    return 1;
  }
  const double prepMs = MsBetween(prepStart, Clock::now());
  const std::vector<double> glowBefore = GlowSamples(21);

  if (o.segments.empty()) {
    PlayShow();
  } else {
    // PlayShow's opening, then only the chosen segments.
    ViewportWidth = ScreenWidth;
    ViewportHeight = ScreenHeight;
    Host().ShowWindow();
    MakeMainFrameHistory();
    SceneTimeline[1].Setup();
    SceneTimeline[1].Render(0.0);
    SceneTimeline[1].Teardown();
    Host().StartMusic("music00.mp3");
    for (const ShowSegment& segment : ShowSegments)
      if (Wanted(o, segment.name)) PlaySegment(segment);
    Host().StopMusic();
    RemoveTempFiles();
  }
  const std::vector<double> glowAfter = GlowSamples(21);
  std::vector<double> glow = glowBefore;
  glow.insert(glow.end(), glowAfter.begin(), glowAfter.end());
  const double unit = Median(glow);

  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  sched_getaffinity(0, sizeof cpus, &cpus);
  const char* lpThreads = std::getenv("LP_NUM_THREADS");
  std::printf("\n%s, %d x %d, %s, %d cores, LP_NUM_THREADS %s; preparation %.0f ms\n",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), o.width, o.height,
              o.window ? "SDL window" : "offscreen", CPU_COUNT(&cpus), lpThreads ? lpThreads : "unset", prepMs);
  std::printf("unit: Glow(5, 0.005) on a cleared frame %.1f ms (median before the play %.1f, after %.1f)\n\n", unit,
              Median(glowBefore), Median(glowAfter));
  std::printf("| segment | shows | frames | fps | median ms = units | p95 | slowest | first frame | over 33 ms |\n");
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|\n");

  std::vector<double> rows16, rows79, all;
  for (size_t i = 0; i < ShowSegmentCount; ++i) {
    const ShowSegment& segment = ShowSegments[i];
    std::vector<double> ms;
    for (const Frame& f : host.frames)
      if (f.segment == static_cast<int>(i)) ms.push_back(f.ms);
    if (ms.empty()) continue;
    PrintRow(segment.name, WhatItShows(segment), StatsOf(ms, ms.front()), unit);
    all.insert(all.end(), ms.begin(), ms.end());
    if (segment.kind == SegmentKind::Row) (segment.number <= 6 ? rows16 : rows79).insert(
        (segment.number <= 6 ? rows16 : rows79).end(), ms.begin(), ms.end());
  }
  if (!rows16.empty()) PrintRow("rows 1-6", "", StatsOf(rows16, rows16.front()), unit);
  if (!rows79.empty()) PrintRow("rows 7-9", "", StatsOf(rows79, rows79.front()), unit);
  PrintRow("all", "", StatsOf(all, all.front()), unit);
  if (o.listFrames) {
    for (const Frame& f : host.frames)
      std::printf("%s %.2f ms\n", f.segment >= 0 ? ShowSegments[f.segment].name : "start", f.ms);
  }
  std::fflush(stdout);
  return 0;
}

// Plays in a child process, on two cores with two renderer threads or on all of them.
int PlayInChild(const Options& o, bool twoCores, char** argv) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    if (twoCores) {
      cpu_set_t cpus, two;
      CPU_ZERO(&cpus);
      CPU_ZERO(&two);
      sched_getaffinity(0, sizeof cpus, &cpus);
      int taken = 0;
      for (int c = 0; c < CPU_SETSIZE && taken < 2; ++c)
        if (CPU_ISSET(c, &cpus)) CPU_SET(c, &two), ++taken;
      sched_setaffinity(0, sizeof two, &two);
      setenv("LP_NUM_THREADS", "2", 1);
    }
    std::vector<char*> args;
    for (char** a = argv; *a; ++a) args.push_back(*a);
    static char coresOption[] = "--cores";
    static char all[] = "all";
    args.push_back(coresOption);
    args.push_back(all);  // the last --cores wins: play once, here
    args.push_back(nullptr);
    execv("/proc/self/exe", args.data());
    _exit(127);
  }
  (void)o;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--cores" && i + 1 < argc) o.cores = argv[++i];
    else if (arg == "--window") o.window = true;
    else if (arg == "--no-music") o.music = false;
    else if (arg == "--frames") o.listFrames = true;
    else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2) o.width = 0;
    } else if (arg == "--segments" && i + 1 < argc) {
      std::string list = argv[++i];
      for (size_t start = 0; start <= list.size();) {
        const size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) o.segments.push_back(list.substr(start, comma - start));
        start = comma + 1;
      }
    } else if (arg[0] != '-') o.showDir = arg;
    else o.width = 0;
  }
  for (const std::string& name : o.segments)
    if (!FindSegment(name)) {
      std::fprintf(stderr, "no segment %s\n", name.c_str());
      return 2;
    }
  if (o.width <= 0 || o.height <= 0 || (o.cores != "all" && o.cores != "2" && o.cores != "both")) {
    std::fprintf(stderr,
                 "usage: bench_realtime [SHOW_DIR] [--cores all|2|both] [--window] [--no-music] [--size WxH] "
                 "[--segments NAME,...] [--frames]\n");
    return 2;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (o.cores == "all") return PlayOnce(o);
  if (o.cores == "2") return PlayInChild(o, true, argv);
  const int allCores = PlayInChild(o, false, argv);
  const int twoCores = PlayInChild(o, true, argv);
  return allCores ? allCores : twoCores;
}
