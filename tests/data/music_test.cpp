// The two music tracks as the show will hear them: decoded by mpg123 (the decoder behind
// SDL_mixer, with the same gapless trimming), long enough, an accent on every multiple of the
// time unit T from the very first sample, no clipping, near the loudness they were mastered to,
// ending in silence, and the same bytes from every build.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <ostream>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/common/whole_file.h"

namespace fs = std::filesystem;

namespace {
constexpr int kRate = 44100;

struct TrackSpec {
  const char* file;
  double unit;        // T in seconds
  int lastBoundary;   // the last multiple of T that carries an accent
  double minSeconds;  // the show needs at least this much
};

const TrackSpec kTracks[] = {
    {"music00.mp3", 9.125, 24, 24 * 9.125 + 2.0},  // scenes 1–6, then the final chord
    {"music01.mp3", 5.625, 27, 27.5 * 5.625},      // scenes 7–9, montage, fade, end screen
};

// Interleaved stereo, 16-bit.
struct Pcm {
  std::vector<int16_t> samples;
  size_t frames() const { return samples.size() / 2; }
  double seconds() const { return double(frames()) / kRate; }
};

// Decodes with the mpg123 program: raw 16-bit stereo at 44.1 kHz, encoder delay and padding
// removed as the file's LAME tag says.
bool Decode(const fs::path& mp3, Pcm* pcm) {
  const std::string command = "mpg123 -q -s -e s16 -r 44100 --stereo '" + mp3.string() + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  int16_t buffer[8192];
  size_t got;
  while ((got = fread(buffer, sizeof(int16_t), std::size(buffer), pipe)) > 0)
    pcm->samples.insert(pcm->samples.end(), buffer, buffer + got);
  const int status = pclose(pipe);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && pcm->frames() > 0;
}

// Onset strength: how much louder (dB) the high-passed signal is in a 5 ms window than it was
// over the 40 ms before it. A cymbal, a drum or a plucked note on a boundary gives a steep rise;
// sustained pads and reverb tails give none.
class OnsetMeter {
 public:
  static constexpr int kHop = 44;     // 1 ms
  static constexpr int kWindow = 5;   // hops
  static constexpr int kHistory = 40;

  explicit OnsetMeter(const Pcm& pcm) {
    // Energy of the first difference (a gentle high-pass that favours attacks) per hop.
    hopEnergy.assign(pcm.frames() / kHop, 0.0);
    double previous = 0;
    for (size_t i = 0; i < hopEnergy.size() * kHop; ++i) {
      const double mono = (pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 65536.0;
      const double d = mono - previous;
      previous = mono;
      hopEnergy[i / kHop] += d * d;
    }
  }
  size_t hops() const { return hopEnergy.size(); }
  double Strength(size_t hop) const {
    const double now = Sum(hop, hop + kWindow) / kWindow;
    // Before the first sample there is silence.
    const double before = Sum(hop >= size_t(kHistory) ? hop - kHistory : 0, hop) / kHistory;
    constexpr double kFloor = 1e-9;  // about -90 dB: silence before the first accent
    return 10.0 * std::log10((now + kFloor) / (before + kFloor));
  }

 private:
  double Sum(size_t from, size_t to) const {
    double s = 0;
    for (size_t i = from; i < std::min(to, hopEnergy.size()); ++i) s += hopEnergy[i];
    return s;
  }
  std::vector<double> hopEnergy;
};

// Loudness after ITU-R BS.1770 (K-weighting, 400 ms blocks, absolute and relative gates).
double IntegratedLoudness(const Pcm& pcm) {
  struct Biquad {
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    double operator()(double x) {
      const double y = b0 * x + z1;
      z1 = b1 * x - a1 * y + z2;
      z2 = b2 * x - a2 * y;
      return y;
    }
  };
  const double pi = std::numbers::pi;
  double k = std::tan(pi * 1681.974450955533 / kRate), q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                     2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / kRate), q = 0.5003270373238773, a0 = 1 + k / q + k * k;
  const Biquad lowCut{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};

  const size_t step = kRate / 10;
  std::vector<double> steps(pcm.frames() / step, 0.0);
  for (int c = 0; c < 2; ++c) {
    Biquad s = shelf, h = lowCut;
    for (size_t i = 0; i < steps.size() * step; ++i) {
      const double y = h(s(pcm.samples[2 * i + c] / 32768.0));
      steps[i / step] += y * y;
    }
  }
  std::vector<double> blocks;
  for (size_t i = 0; i + 4 <= steps.size(); ++i)
    blocks.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / (4.0 * step));
  auto lufs = [](double z) { return -0.691 + 10 * std::log10(z); };
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double z : blocks)
      if (z > 0 && lufs(z) > gate) sum += z, n++;
    return n ? sum / n : 0.0;
  };
  const double relativeGate = lufs(gatedMean(-70)) - 10;
  return lufs(gatedMean(relativeGate));
}

void PrintTo(const TrackSpec& track, std::ostream* out) { *out << track.file; }

class MusicTrackTest : public ::testing::TestWithParam<TrackSpec> {
 protected:
  void SetUp() override {
    // Each track is decoded once for all the tests that look at it.
    static std::map<std::string, Pcm> decoded;
    const fs::path path = fs::path(THARNOVELLE_SHOW_DIR) / GetParam().file;
    ASSERT_TRUE(fs::exists(path)) << path << " is missing: the forge's build writes it";
    if (!decoded.count(path.string())) {
      Pcm fresh;
      ASSERT_TRUE(Decode(path, &fresh)) << "mpg123 cannot decode " << path;
      decoded[path.string()] = std::move(fresh);
    }
    pcm = &decoded[path.string()];
  }
  const Pcm* pcm = nullptr;
};

TEST_P(MusicTrackTest, IsLongEnoughForItsScenes) {
  EXPECT_GE(pcm->seconds(), GetParam().minSeconds);
  // Not much longer either: the show stops the track soon after its last scene.
  EXPECT_LE(pcm->seconds(), GetParam().minSeconds + 15.0);
}

TEST_P(MusicTrackTest, AccentsFallOnEveryMultipleOfTheUnit) {
  const TrackSpec& track = GetParam();
  const OnsetMeter meter(*pcm);
  constexpr int kSearch = 50;      // hops (ms) either side of the boundary
  constexpr int kTolerance = 10;   // ms
  constexpr double kMinStrength = 8.0;  // dB
  for (int k = 0; k <= track.lastBoundary; ++k) {
    const long boundary = std::lround(k * track.unit * kRate / OnsetMeter::kHop);
    // The strongest onset near the boundary must be the boundary's own accent.
    long best = -1;
    double bestStrength = -1e9;
    for (long hop = std::max(0L, boundary - kSearch); hop <= boundary + kSearch && hop < long(meter.hops()); ++hop) {
      const double strength = meter.Strength(size_t(hop));
      if (strength > bestStrength) bestStrength = strength, best = hop;
    }
    // The meter's 5 ms window sees an attack up to 5 hops before it starts.
    const long offsetMs = (best - boundary) * OnsetMeter::kHop * 1000 / kRate;
    EXPECT_LE(std::labs(offsetMs), kTolerance) << track.file << ": accent of " << k << " T is " << offsetMs
                                               << " ms off (strength " << bestStrength << " dB)";
    EXPECT_GE(bestStrength, kMinStrength) << track.file << ": accent of " << k << " T is weak";
  }
}

TEST_P(MusicTrackTest, DoesNotClipAndSitsNearTheTargetLoudness) {
  int peak = 0;
  for (int16_t s : pcm->samples) peak = std::max(peak, std::abs(int(s)));
  const double peakDb = 20 * std::log10(peak / 32768.0);
  EXPECT_LT(peakDb, -0.3) << GetParam().file;
  const double loudness = IntegratedLoudness(*pcm);
  EXPECT_NEAR(loudness, -14.0, 1.5) << GetParam().file;
  // No offset: a constant would eat headroom and thump when the show stops the stream.
  double sum = 0;
  for (int16_t s : pcm->samples) sum += s;
  EXPECT_LT(std::fabs(sum / double(pcm->samples.size()) / 32768.0), 0.001) << GetParam().file;
}

TEST_P(MusicTrackTest, EndsInSilence) {
  const size_t tail = kRate / 10;  // the last 100 ms
  ASSERT_GT(pcm->frames(), tail);
  double sum = 0;
  for (size_t i = pcm->samples.size() - 2 * tail; i < pcm->samples.size(); ++i) sum += double(pcm->samples[i]) * pcm->samples[i];
  const double rmsDb = 10 * std::log10(sum / (2.0 * tail) / (32768.0 * 32768.0) + 1e-12);
  EXPECT_LT(rmsDb, -60.0) << GetParam().file;
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTrackTest, ::testing::ValuesIn(kTracks),
                         [](const ::testing::TestParamInfo<TrackSpec>& info) {
                           return std::string(info.param.file).substr(0, 7);
                         });

// Two renders of the same excerpt are the same bytes: nothing in the synthesizer, the mastering
// or the encoder depends on the clock, a random seed or the order of threads.
TEST(MusicBuild, RendersTheSameBytesTwice) {
  const fs::path forge = fs::path(THARNOVELLE_BIN_DIR) / "tharnovelle-forge";
  ASSERT_TRUE(fs::exists(forge)) << forge;
  TempDir first, second;
  for (const TempDir* dir : {&first, &second}) {
    const std::string command = "'" + forge.string() + "' music '" + dir->path().string() + "' 6 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const TrackSpec& track : kTracks) {
    const std::vector<uint8_t> a = WholeFileBytes(first.path() / track.file), b = WholeFileBytes(second.path() / track.file);
    ASSERT_GT(a.size(), 100000u) << track.file;  // six seconds at 192 kbit/s is about 144 kB
    EXPECT_TRUE(a == b) << track.file << " differs between two renders";
    Pcm excerpt;
    ASSERT_TRUE(Decode(first.path() / track.file, &excerpt)) << track.file;
    EXPECT_NEAR(excerpt.seconds(), 6.0, 0.001) << track.file;
  }
}
}  // namespace
