/*
 * Turns short text notation and instrument settings into one flat list of MIDI events timed in
 * beats. AddInstrument and AddDrumKit hand back the channel that the other calls then write to.
 * Chords, melodies, step patterns and ramps all end in Note or Control, which append to the shared
 * event list in call order, not time order. Unreadable text does not stop the work: it is reported
 * on stderr and added to a running mistake count. SortedEvents gives the list in playing order.
 */
#include "tools/forge/music/score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

// Any other character gives 0, which Note drops, so it acts as a rest in a pattern.
int StepVelocity(char step) {
  switch (step) {
    case 'X': return 120;
    case 'x': return 96;
    case 'o': return 60;
    default: return 0;
  }
}

int KeyOfName(std::string_view name) {
  static constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int semitone = kLetterSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') semitone++, at++;
  else if (name[at] == 'b') semitone--, at++;
  int octave = 0;
  const char* end = name.data() + name.size();
  const auto [last, error] = std::from_chars(name.data() + at, end, octave);
  // The whole remainder must be a number, so "C#" and "C4x" both give -1.
  if (error != std::errc() || last != end) return -1;
  // C4 gives (4 + 1) * 12 + 0 = 60. A flat or sharp may cross the octave: Cb4 is 59 and B#4 is 72.
  const int key = (octave + 1) * 12 + semitone;
  return key >= 0 && key <= 127 ? key : -1;
}

std::vector<int> KeysOfNames(std::string_view names, int* unreadable) {
  std::vector<int> keys;
  while (!names.empty()) {
    const size_t space = names.find(' ');
    const std::string_view name = names.substr(0, space);
    const int key = KeyOfName(name);
    // Doubled spaces produce empty names, which are skipped without counting as mistakes.
    if (key >= 0) keys.push_back(key);
    else if (!name.empty() && unreadable) ++*unreadable;
    if (space == std::string_view::npos) break;
    names.remove_prefix(space + 1);
  }
  return keys;
}

int MusicScore::AddInstrument(const MidiInstrument& instrument) {
  // Steps over the drum channel, so no melodic instrument shares it with the kit.
  if (nextChannel == kDrumChannel) nextChannel++;
  const int channel = nextChannel++;
  Program(channel, 0, instrument.bank, instrument.program);
  Control(channel, 0, kControlVolume, instrument.volume);
  Control(channel, 0, kControlPan, instrument.pan);
  Control(channel, 0, kControlReverb, instrument.reverb);
  Control(channel, 0, kControlChorus, instrument.chorus);
  Control(channel, 0, kControlExpression, 127);
  return channel;
}

int MusicScore::AddDrumKit(int kit, int volume, int reverb) {
  Program(kDrumChannel, 0, kDrumBank, kit);
  Control(kDrumChannel, 0, kControlVolume, volume);
  Control(kDrumChannel, 0, kControlReverb, reverb);
  Control(kDrumChannel, 0, kControlExpression, 127);
  return kDrumChannel;
}

void MusicScore::Program(int channel, double beat, int bank, int program) {
  events.push_back({.beat = beat, .kind = MidiEventKind::Program, .channel = channel, .data1 = program, .data2 = bank});
}

void MusicScore::Note(int channel, double beat, double length, int key, int velocity) {
  // Silently drops what cannot sound. Steps relies on this for its rests, and a melody transposed
  // out of range loses the note but keeps its time.
  if (key < 0 || key > 127 || velocity <= 0 || length <= 0) return;
  velocity = std::min(velocity, 127);
  events.push_back({.beat = beat, .kind = MidiEventKind::NoteOn, .channel = channel, .data1 = key, .data2 = velocity});
  events.push_back({.beat = beat + length, .kind = MidiEventKind::NoteOff, .channel = channel, .data1 = key});
}

void MusicScore::Chord(int channel, double beat, double length, std::string_view names, int velocity) {
  for (int key : Keys(names)) Note(channel, beat, length, key, velocity);
}

std::vector<int> MusicScore::Keys(std::string_view names) {
  const int before = mistakeCount;
  std::vector<int> keys = KeysOfNames(names, &mistakeCount);
  // Compares with the count before the call, so a string with several bad names prints one message
  // while each name is still counted.
  if (mistakeCount != before)
    std::fprintf(stderr, "music: unreadable note name in '%.*s'\n", int(names.size()), names.data());
  return keys;
}

// Plays space-separated name:length tokens one after another and returns the beat where the line
// ends. From beat 8, "v80 C4:1 r:0.5 E4:0.5" sets velocity 80, places notes at 8 and 9.5 and
// returns 10, ready to start the next phrase.
double MusicScore::Melody(int channel, double beat, std::string_view tokens, int velocity, int transpose,
                          double level) {
  while (!tokens.empty()) {
    const size_t space = tokens.find(' ');
    const std::string_view token = tokens.substr(0, space);
    tokens.remove_prefix(space == std::string_view::npos ? tokens.size() : space + 1);
    if (token.empty()) continue;
    if (token[0] == 'v') {
      std::from_chars(token.data() + 1, token.data() + token.size(), velocity);
      continue;
    }
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos) {
      std::fprintf(stderr, "music: melody token '%.*s' has no length\n", int(token.size()), token.data());
      mistakeCount++;
      continue;
    }
    const std::string_view lengthText = token.substr(colon + 1);
    double length = 0;
    std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    const std::string_view name = token.substr(0, colon);
    const int key = KeyOfName(name);
    if (key >= 0) Note(channel, beat, length, key + transpose, int(std::lround(velocity * level)));
    else if (name != "r") {
      std::fprintf(stderr, "music: '%.*s' is not a note\n", int(name.size()), name.data());
      mistakeCount++;
    }
    // Rests and misread names advance the time too, so one bad name does not shift the notes after
    // it.
    beat += length;
  }
  return beat;
}

void MusicScore::Steps(int channel, double beat, double stepLength, std::string_view pattern, int key,
                       double level) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const int velocity = int(std::lround(StepVelocity(pattern[i]) * level));
    // The position is computed from the index, so rounding does not build up over a long pattern.
    // With steps of 0.25 from beat 4, "X.x." plays at 4 and 4.5.
    Note(channel, beat + double(i) * stepLength, stepLength, key, velocity);
  }
}

void MusicScore::Control(int channel, double beat, int controller, int value) {
  events.push_back({.beat = beat,
                    .kind = MidiEventKind::Control,
                    .channel = channel,
                    .data1 = controller,
                    .data2 = std::clamp(value, 0, 127)});
}

void MusicScore::Ramp(int channel, int controller, double fromBeat, double toBeat, int fromValue,
                      int toValue) {
  // Sixteen steps per beat, so two beats give 33 events including both ends. The minimum of one
  // avoids dividing by zero when the ramp has no length.
  const int steps = std::max(1, int(std::lround((toBeat - fromBeat) * 16)));
  for (int i = 0; i <= steps; ++i) {
    const double f = double(i) / steps;
    Control(channel, fromBeat + (toBeat - fromBeat) * f, controller,
            int(std::lround(fromValue + (toValue - fromValue) * f)));
  }
}

std::vector<MidiEvent> MusicScore::SortedEvents() const {
  std::vector<MidiEvent> sorted = events;
  // Stability matters: equal events keep their call order, so the last controller value written on
  // a beat wins.
  std::stable_sort(sorted.begin(), sorted.end(), [](const MidiEvent& a, const MidiEvent& b) {
    if (a.beat != b.beat) return a.beat < b.beat;
    // On the same beat the order of the MidiEventKind enumerators decides, so rearranging them
    // changes playback where a note ends just as its key is struck again.
    return a.kind < b.kind;
  });
  return sorted;
}
