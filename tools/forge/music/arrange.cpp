/*
 * Turns bar-by-bar harmonies, rolls and melodies into notes on a MusicScore. Harmonies are first
 * resolved to key numbers by the score; the held parts then go through HoldKeys, which merges
 * repeated keys, while BreakChords places single notes by a pattern. Times are in beats, and a
 * bar's place in the span sets its start at kBeatsPerBar apart.
 */
#include "tools/forge/music/arrange.h"

#include <algorithm>
#include <cmath>

std::vector<int> UpperKeys(MusicScore& score, const Harmony& harmony) {
  std::vector<int> keys = score.Keys(harmony.upper);
  std::sort(keys.begin(), keys.end());
  return keys;
}

namespace {
// Ties each key over the bars that keep it.
void HoldKeys(MusicScore& score, int channel, double beat, const std::vector<std::vector<int>>& bars,
              int velocity) {
  // A key is written once, in the first bar of its run, at the run's full length. A key in bars 0
  // and 1 but not 2 becomes one note of 8 beats, and bar 1 skips it. If it returns in bar 3 it is
  // struck anew.
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    for (int key : bars[bar]) {
      const bool tiedFromBefore = bar > 0 && std::count(bars[bar - 1].begin(), bars[bar - 1].end(), key);
      if (tiedFromBefore) continue;
      size_t last = bar;
      while (last + 1 < bars.size() && std::count(bars[last + 1].begin(), bars[last + 1].end(), key)) last++;
      score.Note(channel, beat + double(bar) * kBeatsPerBar, double(last - bar + 1) * kBeatsPerBar, key,
                 velocity);
    }
  }
}
}  // namespace

void HoldChords(MusicScore& score, int channel, double beat, std::span<const Harmony> bars, int velocity) {
  std::vector<std::vector<int>> keys;
  // One list per bar, in order, since HoldKeys works out the time from the index.
  for (const Harmony& h : bars) keys.push_back(UpperKeys(score, h));
  HoldKeys(score, channel, beat, keys, velocity);
}

void HoldBass(MusicScore& score, int channel, double beat, std::span<const Harmony> bars, int velocity,
              int octaves) {
  std::vector<std::vector<int>> keys;
  for (const Harmony& h : bars) {
    const std::vector<int> bass = score.Keys(h.bass);
    // Only the first bass key counts. The octave shift applies to it, not to the −1 that marks a
    // bar without a bass.
    keys.push_back({bass.empty() ? -1 : bass[0] + 12 * octaves});
  }
  HoldKeys(score, channel, beat, keys, velocity);
}

void BreakChords(MusicScore& score, int channel, double beat, std::span<const Harmony> bars, double step,
                 std::string_view order, int velocity, double hold, int octaves) {
  if (order.empty() || step <= 0) return;
  // A step of 0.5 gives 8 notes a bar.
  const int stepsPerBar = int(std::lround(kBeatsPerBar / step));
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const std::vector<int> upper = UpperKeys(score, bars[bar]);
    const std::vector<int> bassKeys = score.Keys(bars[bar].bass);
    const int bass = bassKeys.empty() ? -1 : bassKeys[0];
    for (int i = 0; i < stepsPerBar; ++i) {
      const char c = order[size_t(i) % order.size()];
      int key = -1;
      if (c >= '0' && c <= '9' && !upper.empty()) {
        const int index = c - '0';
        const int count = int(upper.size());
        // Digits beyond the top voice wrap upwards: with three voices, '4' is voice 1 raised by 12
        // semitones.
        key = upper[size_t(index % count)] + 12 * (index / count);
      } else if (c == 'B' && bass >= 0) {
        key = bass + 12;
      }
      if (key < 0) continue;
      // Beats carry a little more weight than the notes between them.
      const double onBeat = std::fmod(i * step, 1.0) == 0.0 ? 1.0 : 0.86;
      // `hold` changes only the length: at 2 a note rings on into the next step. At velocity 100
      // with step 0.5, notes alternate between 100 and 86.
      score.Note(channel, beat + double(bar) * kBeatsPerBar + i * step, step * hold, key + 12 * octaves,
                 int(std::lround(velocity * onBeat)));
    }
  }
}

void Roll(MusicScore& score, int channel, int key, double from, double to, double step, int fromVelocity,
          int toVelocity) {
  // The margin keeps rounding from adding a stroke at `to`. From 0 to 1 by 0.25 gives 4 strokes;
  // velocities 40 to 100 then run 40, 60, 80, 100. A single stroke takes toVelocity.
  const int count = int(std::ceil((to - from) / step - 1e-9));
  for (int i = 0; i < count; ++i) {
    const double f = count > 1 ? double(i) / (count - 1) : 1.0;
    score.Note(channel, from + i * step, step, key, int(std::lround(fromVelocity + (toVelocity - fromVelocity) * f)));
  }
}

void MelodyWithEcho(MusicScore& score, int channel, double beat, std::string_view tokens, int velocity,
                    double delay, int octaves, double echoLevel) {
  score.Melody(channel, beat, tokens, velocity);
  // The echo shares the channel and is shifted in semitones, 12 to the octave.
  score.Melody(channel, beat + delay, tokens, velocity, 12 * octaves, echoLevel);
}
