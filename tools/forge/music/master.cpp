#include "tools/forge/music/master.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

namespace {
// One second-order section, transposed direct form II, in doubles.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double operator()(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages of BS.1770 (a high shelf of about +4 dB above 1.7 kHz modelling the
// head, then a high pass near 38 Hz), derived from their analogue prototypes for any sample rate
// so that 44.1 kHz gets the same response the standard tabulates for 48 kHz.
Biquad HeadShelf(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double BlockLoudness(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

// The two gates: blocks quieter than -70 LUFS are silence, and then blocks more than 10 LU below
// the mean of the rest are pauses; neither counts towards the loudness.
constexpr double kAbsoluteGateLufs = -70.0, kRelativeGateLu = -10.0;
// What IntegratedLoudness reports for silence.
constexpr double kSilenceLufs = -100.0;
}  // namespace

double IntegratedLoudness(const StereoAudio& audio) {
  // Mean squares of the K-weighted signal per 100 ms step; a gating block is four steps (400 ms,
  // overlapping by 75 %).
  const size_t step = kMusicSampleRate / 10;
  std::vector<double> stepEnergy;
  const std::vector<float>* channels[2] = {&audio.left, &audio.right};
  for (int c = 0; c < 2; ++c) {
    Biquad shelf = HeadShelf(kMusicSampleRate), cut = LowCut(kMusicSampleRate);
    const std::vector<float>& x = *channels[c];
    stepEnergy.resize(x.size() / step, 0.0);
    for (size_t i = 0; i < stepEnergy.size() * step; ++i) {
      const double y = cut(shelf(x[i]));
      stepEnergy[i / step] += y * y;
    }
  }
  std::vector<double> blocks;
  for (size_t i = 0; i + 4 <= stepEnergy.size(); ++i)
    blocks.push_back((stepEnergy[i] + stepEnergy[i + 1] + stepEnergy[i + 2] + stepEnergy[i + 3]) / (4.0 * step));
  auto gatedMean = [&](double threshold) {
    double sum = 0;
    size_t count = 0;
    for (double z : blocks)
      if (z > 0 && BlockLoudness(z) > threshold) sum += z, count++;
    return count ? sum / double(count) : 0.0;
  };
  const double absoluteGated = gatedMean(kAbsoluteGateLufs);
  if (absoluteGated <= 0) return kSilenceLufs;
  const double integrated = gatedMean(BlockLoudness(absoluteGated) + kRelativeGateLu);
  return integrated > 0 ? BlockLoudness(integrated) : kSilenceLufs;
}

void RemoveSubsonic(StereoAudio* audio) {
  // Butterworth (Q = 1/sqrt 2) high pass by the bilinear transform.
  const double k = std::tan(std::numbers::pi * 20.0 / kMusicSampleRate), q = std::numbers::sqrt2 / 2;
  const double a0 = 1.0 + k / q + k * k;
  const Biquad highPass{1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  for (std::vector<float>* channel : {&audio->left, &audio->right}) {
    Biquad filter = highPass;
    for (float& s : *channel) s = float(filter(s));
  }
}

double PeakLevel(const StereoAudio& audio) {
  double peak = 0;
  for (size_t i = 0; i < audio.frames(); ++i)
    peak = std::max({peak, double(std::fabs(audio.left[i])), double(std::fabs(audio.right[i]))});
  return peak;
}

void ApplyGain(StereoAudio* audio, double decibels) {
  const float g = float(std::pow(10.0, decibels / 20.0));
  for (float& s : audio->left) s *= g;
  for (float& s : audio->right) s *= g;
}

void LimitPeaks(StereoAudio* audio, double ceiling) {
  const size_t n = audio->frames();
  const size_t reach = kMusicSampleRate * 3 / 4000;  // 0.75 ms each side of a peak
  const double release = std::exp(-1.0 / (0.1 * kMusicSampleRate));
  // The gain each sample alone needs.
  std::vector<double> needed(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = std::max(std::fabs(audio->left[i]), std::fabs(audio->right[i]));
    needed[i] = a > ceiling ? ceiling / a : 1.0;
  }
  // The least of those within `reach` either side (a sliding minimum), recovering slowly after
  // each dip. Every sample within `reach` of a peak is then at or below the peak's gain, so the
  // box average below, taken over the same span, still meets it at the peak.
  std::vector<double> held(n);
  std::deque<size_t> window;  // indices with increasing needed[]
  double recovering = 1.0;
  for (size_t i = 0; i < n + reach; ++i) {
    if (i < n) {
      while (!window.empty() && needed[window.back()] >= needed[i]) window.pop_back();
      window.push_back(i);
    }
    if (i < reach) continue;
    const size_t centre = i - reach;
    while (window.front() + 2 * reach < i) window.pop_front();
    recovering = std::min(needed[window.front()], 1.0 - (1.0 - recovering) * release);
    held[centre] = recovering;
  }
  std::vector<double> prefix(n + 1, 0.0);
  for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + held[i];
  for (size_t i = 0; i < n; ++i) {
    const size_t from = i >= reach ? i - reach : 0, to = std::min(n, i + reach + 1);
    // The edges of the track average over fewer samples; the minimum keeps them safe.
    const double g = std::min((prefix[to] - prefix[from]) / double(to - from), needed[i]);
    audio->left[i] = float(audio->left[i] * g);
    audio->right[i] = float(audio->right[i] * g);
  }
}

void FadeOutEnd(StereoAudio* audio, double seconds) {
  const size_t n = audio->frames();
  const size_t length = std::min(n, FrameAtSeconds(seconds));
  for (size_t i = 0; i < length; ++i) {
    const double g = 0.5 + 0.5 * std::cos(std::numbers::pi * double(i + 1) / double(length));
    audio->left[n - length + i] *= float(g);
    audio->right[n - length + i] *= float(g);
  }
}

double MasterTrack(StereoAudio* audio, double targetLufs, double ceilingDb) {
  const double ceiling = std::pow(10.0, ceilingDb / 20.0);
  RemoveSubsonic(audio);
  double reductionDb = 0;
  for (int pass = 0; pass < 3; ++pass) {
    ApplyGain(audio, targetLufs - IntegratedLoudness(*audio));
    if (pass == 0) reductionDb = std::max(0.0, 20.0 * std::log10(PeakLevel(*audio) / ceiling));
    LimitPeaks(audio, ceiling);
  }
  return reductionDb;
}
