// Arranging helpers shared by the two tracks: chords held, broken and rolled, written one bar at
// a time as a bass note and the voices above it.
#pragma once
#include <span>
#include <string_view>

#include "tools/forge/music/score.h"

// One bar's harmony: the bass note and the upper voices, as note names ("D2", "A3 D4 E4 F#4").
struct Harmony {
  const char* bass;
  const char* upper;
};

constexpr double kBeatsPerBar = 4;

// Holds the upper voices bar by bar from `beat` on; a voice the next bar keeps is tied over
// rather than struck again, so pads and strings move only where the harmony does.
void HoldChords(MusicScore& score, int channel, double beat, std::span<const Harmony> bars, int velocity);
// The same for the bass notes, moved by `octaves`.
void HoldBass(MusicScore& score, int channel, double beat, std::span<const Harmony> bars, int velocity,
              int octaves = 0);
// Breaks each bar's chord into notes `step` beats apart. Each character of `order` picks the
// note of one step: a digit is an upper voice counted from the lowest ('0'), wrapping into the
// octaves above; 'B' is the bass note an octave up; anything else rests. The order repeats when
// a bar has more steps than it has characters. Notes ring for `hold` steps.
void BreakChords(MusicScore& score, int channel, double beat, std::span<const Harmony> bars, double step,
                 std::string_view order, int velocity, double hold = 1, int octaves = 0);
// Strokes every `step` beats from `from` up to (not including) `to`, the velocity moving in a
// straight line: timpani and snare rolls, cymbal swells, tremolo.
void Roll(MusicScore& score, int channel, int key, double from, double to, double step, int fromVelocity,
          int toVelocity);
// A melody and its reflection: the line as written, then again `delay` beats later, `octaves`
// higher and at `echoLevel` of its velocity.
void MelodyWithEcho(MusicScore& score, int channel, double beat, std::string_view tokens, int velocity,
                    double delay, int octaves, double echoLevel);
// The keys of a harmony's upper voices, lowest first.
std::vector<int> UpperKeys(MusicScore& score, const Harmony& harmony);
