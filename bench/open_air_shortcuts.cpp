// What each way of drawing the open-air frames for less saves (the sky's and the Crossfade's speed
// switches, base/speed_switches.h), at 800 × 600 on this
// machine's renderer.
//
//   bench_open_air_shortcuts [SHOW_DIR] [--rounds N] [--paired]
//
// The meadow and the colonnade rows and their montage replays are played whole, as
// bench/scene_frame_cost.h times them (the rows at 8 frames per second of show time, the replays
// at twice that), once with every shortcut, once with each one alone turned off and once with all
// of them off; that is one round, and the order of the plays turns by one from round to round, so
// the machine's drift falls on every variant alike. For each variant and segment: the median frame
// in Glow units, and the sum of its frames' times against the sum of the same frames with every
// shortcut (over every round, so frame for frame the same pictures).
//
// --paired instead draws every frame twice back to back, once with every shortcut and once with
// the variant, the order turning from frame to frame and from round to round, and prints for each
// variant and segment the sum of the variant's times against the sum of every shortcut's. The two
// draws of a pair are milliseconds apart, so the machine's drift, which moves a whole play by more
// than a shortcut saves, falls on both alike. (Of a pair at a moment that copies the frame for a
// later dissolve, only the first draw copies; with the order turning, each side is first as often.)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "bench/scene_frame_cost.h"
#include "base/speed_switches.h"

namespace {

struct Variant {
  const char* name;
  std::function<void()> change;  // from every shortcut on
};

const Variant Variants[] = {
    {"every shortcut", [] {}},
    {"clouds drawn everywhere", [] { SpeedSwitch.cloudsOnlyWhereSkyShows = false; }},
    {"settled crossfade drawn", [] { SpeedSwitch.settledCrossfadeLeftOut = false; }},
    {"black discs drawn whole", [] { SpeedSwitch.blackDiscsWithoutArea = false; }},
    {"ground reshaped by the plain formula", [] { SpeedSwitch.terrainReshapeFromTables = false; }},
    {"none", [] { TurnOffSpeedSwitches(); }},
};
constexpr size_t VariantCount = sizeof(Variants) / sizeof(Variants[0]);
const char* const Segments[] = {"scene1", "scene2", "montage1", "montage2"};
constexpr size_t SegmentCount = sizeof(Segments) / sizeof(Segments[0]);

void EveryShortcutOn() { TurnOnSpeedSwitches(); }

double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// --paired: every frame with every shortcut and with one variant, back to back.
void PairedRounds(int rounds) {
  using namespace scene_bench;
  // [variant][segment]: the sum of the variant's times and of every shortcut's, over all rounds.
  std::vector<std::vector<double>> variantMs(VariantCount, std::vector<double>(SegmentCount));
  std::vector<std::vector<double>> everyMs = variantMs;
  for (int round = 0; round < rounds; ++round) {
    for (size_t v = 1; v < VariantCount; ++v) {
      EveryShortcutOn();
      StartFreshPlay();
      for (size_t i = 0; i < SegmentCount; ++i) {
        const ShowSegment& segment = *FindSegment(Segments[i]);
        const double rate = BenchRate(segment);
        EnterSegment(segment);
        for (int k = 0; k / rate <= SegmentDuration(segment); ++k) {
          const bool variantFirst = (k + round) % 2 == 0;
          for (int side = 0; side < 2; ++side) {
            const bool variant = (side == 0) == variantFirst;
            EveryShortcutOn();
            if (variant) Variants[v].change();
            const double ms = MillisecondsOf([&] { DrawSegmentFrame(segment, k / rate); });
            (variant ? variantMs : everyMs)[v][i] += ms;
          }
        }
        LeaveSegment(segment);
      }
    }
  }
  EveryShortcutOn();
  std::printf("\n%d rounds, paired; per segment the time with the variant against every shortcut\n\n"
              "| variant | meadow | colonnade | meadow replay | colonnade replay |\n|---|---:|---:|---:|---:|\n",
              rounds);
  for (size_t v = 1; v < VariantCount; ++v) {
    std::printf("| %s |", Variants[v].name);
    for (size_t i = 0; i < SegmentCount; ++i) std::printf(" %.3f |", variantMs[v][i] / everyMs[v][i]);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace scene_bench;
  std::string showDir = "build/show";
  int rounds = 3;
  bool paired = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (arg == "--paired") paired = true;
    else showDir = arg;
  }
  if (rounds < 1) {
    std::fprintf(stderr, "usage: bench_open_air_shortcuts [SHOW_DIR] [--rounds N] [--paired]\n");
    return 2;
  }
  OffscreenHost host(Width, Height, false);
  if (!OpenShow(host, showDir)) return 1;
  SceneTimeline[1].Setup();  // the warm-up
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  if (paired) {
    PairedRounds(rounds);
    platform::DestroyOffscreenContext();
    return 0;
  }

  // [variant][segment]: every frame's ms and its unit, over all rounds.
  std::vector<std::vector<Timings>> all(VariantCount, std::vector<Timings>(SegmentCount));
  for (int round = 0; round < rounds; ++round) {
    for (size_t k = 0; k < VariantCount; ++k) {
      const size_t v = (k + round) % VariantCount;
      EveryShortcutOn();
      Variants[v].change();
      StartFreshPlay();
      for (size_t i = 0; i < SegmentCount; ++i) {
        const ShowSegment& segment = *FindSegment(Segments[i]);
        const Timings t = SegmentFrames(segment, BenchRate(segment));
        Timings& into = all[v][i];
        into.ms.insert(into.ms.end(), t.ms.begin(), t.ms.end());
        into.units.insert(into.units.end(), t.units.begin(), t.units.end());
      }
    }
  }
  EveryShortcutOn();

  std::printf("\n%d rounds; per segment the median frame in Glow units and the time against every shortcut\n\n"
              "| variant | meadow | | colonnade | | meadow replay | | colonnade replay | |\n",
              rounds);
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (size_t v = 0; v < VariantCount; ++v) {
    std::printf("| %s |", Variants[v].name);
    for (size_t i = 0; i < SegmentCount; ++i) {
      const Timings& t = all[v][i];
      std::vector<double> units;
      for (size_t k = 0; k < t.ms.size(); ++k) units.push_back(t.ms[k] / t.units[k]);
      std::printf(" %.2f | %.3f |", Median(units), Sum(t.ms) / Sum(all[0][i].ms));
    }
    std::printf("\n");
  }
  platform::DestroyOffscreenContext();
  return 0;
}
