// What the gear machine's cylinders and spheres drawn from display lists save
// (SpeedSwitch.gearQuadricsInLists, scenes/gear_machine.cpp): row 8 and its montage tile played
// with the switch on and off in turn, N rounds (default 3) of each, at 800 × 600, every frame
// timed as the main loop draws it (bench/scene_frame_cost.h); each frame is taken at its median
// over the rounds of each way, and the report gives both ways' medians in milliseconds and in
// units and the ratio of the two, over the whole row, and the share of the frame spent in the
// frame's own calls.
//
//   bench_gear_quadric_lists [SHOW_DIR] [--rounds N]
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "base/speed_switches.h"
#include "bench/scene_frame_cost.h"

namespace {

using namespace scene_bench;

// Each frame's milliseconds and in-call milliseconds at its median over the rounds.
struct Way {
  std::vector<std::vector<double>> ms, calls, units;  // [round][frame]
};

std::vector<double> PerFrameMedian(const std::vector<std::vector<double>>& rounds) {
  std::vector<double> out;
  for (size_t k = 0; k < rounds.front().size(); ++k) {
    std::vector<double> v;
    for (const auto& r : rounds) v.push_back(r[k]);
    out.push_back(Median(v));
  }
  return out;
}

void PrintWay(const char* label, const Way& w) {
  const std::vector<double> ms = PerFrameMedian(w.ms), calls = PerFrameMedian(w.calls), units = PerFrameMedian(w.units);
  std::vector<double> ratio;
  for (size_t k = 0; k < ms.size(); ++k) ratio.push_back(ms[k] / units[k]);
  const double total = std::accumulate(ms.begin(), ms.end(), 0.0);
  const double inCalls = std::accumulate(calls.begin(), calls.end(), 0.0);
  std::printf("  %-10s median %6.2f ms = %4.2f units, p95 %4.2f units, in the calls %.0f%%\n", label, Median(ms),
              Median(ratio), Summarise(ratio).p95, 100 * inCalls / total);
}

}  // namespace

int main(int argc, char** argv) {
  std::string showDir = "build/show";
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else showDir = arg;
  }
  OffscreenHost host(Width, Height, false);
  if (!OpenShow(host, showDir)) return 1;
  for (const char* name : {"scene8", "montage8"}) {
    const ShowSegment& segment = *FindSegment(name);
    Way on, off;
    for (int round = 0; round < rounds; ++round) {
      for (bool lists : {round % 2 == 0, round % 2 != 0}) {
        SpeedSwitch.gearQuadricsInLists = lists;
        StartFreshPlay();
        const Timings t = SegmentFrames(segment, BenchRate(segment));
        Way& w = lists ? on : off;
        w.ms.push_back(t.ms);
        w.calls.push_back(t.callsMs);
        w.units.push_back(t.units);
      }
    }
    SpeedSwitch.gearQuadricsInLists = true;
    const std::vector<double> a = PerFrameMedian(on.ms), b = PerFrameMedian(off.ms);
    std::vector<double> ratios;
    for (size_t k = 0; k < a.size(); ++k) ratios.push_back(a[k] / b[k]);
    std::printf("%s, %zu frames, %d rounds each way:\n", name, a.size(), rounds);
    PrintWay("lists", on);
    PrintWay("quadrics", off);
    std::printf("  lists / quadrics per frame: median %.3f\n", Median(ratios));
  }
  platform::DestroyOffscreenContext();
  return 0;
}
