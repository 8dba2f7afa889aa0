// A piece of music as General MIDI events on a beat grid: what the compositions write and the
// synthesizer plays. Times are in beats from the start of the track; each track picks its beat
// length so that the show's time unit T is a whole number of beats, and phrase boundaries then
// fall on the same sample positions whatever the notes around them do.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// Order of events that share a time: a note ends before the next one starts on the same key,
// and an instrument's settings are in place before its first note.
enum class MidiEventKind : uint8_t { NoteOff, Program, Control, NoteOn };

struct MidiEvent {
  double beat = 0;
  MidiEventKind kind = MidiEventKind::NoteOn;
  int channel = 0;
  int data1 = 0;  // key, controller number or program
  int data2 = 0;  // velocity, controller value, or bank for a program
};

// General MIDI plays the percussion kits on the tenth channel; the soundfont keeps them in bank 128.
constexpr int kDrumChannel = 9;
constexpr int kDrumBank = 128;

// Controllers the compositions use.
constexpr int kControlVolume = 7;
constexpr int kControlPan = 10;
constexpr int kControlExpression = 11;
constexpr int kControlReverb = 91;
constexpr int kControlChorus = 93;

// One instrument on one channel: General MIDI bank and program, mix settings (0 … 127, pan 64 is
// the centre).
struct MidiInstrument {
  int bank = 0;
  int program = 0;
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
};

// Step-pattern velocities: 'X' accent, 'x' normal, 'o' ghost; anything else is a rest.
int StepVelocity(char step);

// "C4" is 60 (middle C), "F#2" 42, "Bb3" 58; -1 for anything that is not a note name.
int KeyOfName(std::string_view name);
// Space-separated note names; names that do not parse are left out and counted in *unreadable.
std::vector<int> KeysOfNames(std::string_view names, int* unreadable = nullptr);

class MusicScore {
 public:
  explicit MusicScore(double secondsPerBeat) : secondsPerBeat(secondsPerBeat) {}

  // Sets up the next free melodic channel (the drum channel is skipped) and returns it.
  int AddInstrument(const MidiInstrument& instrument);
  // Sets up the drum channel with a kit (of kDrumBank) and returns it.
  int AddDrumKit(int kit, int volume, int reverb);
  // Switches a channel to another program from that beat on.
  void Program(int channel, double beat, int bank, int program);

  void Note(int channel, double beat, double length, int key, int velocity);
  // Every key of a space-separated list of note names, together.
  void Chord(int channel, double beat, double length, std::string_view names, int velocity);
  // A line of "NAME:BEATS" tokens ("E5:1.5 D5:.5 r:2"; r is a rest) from beat on. A velocity
  // change can be written as "v80". Keys move by `transpose` semitones and velocities are scaled
  // by `level`. Returns the beat after the last token.
  double Melody(int channel, double beat, std::string_view tokens, int velocity, int transpose = 0,
                double level = 1.0);
  // A step pattern (see StepVelocity), one character per step of stepLength beats, each note
  // held for one step; velocities are scaled by level (1 keeps them).
  void Steps(int channel, double beat, double stepLength, std::string_view pattern, int key,
             double level = 1.0);
  void Control(int channel, double beat, int controller, int value);
  // A straight line of controller values, one event per sixteenth of a beat.
  void Ramp(int channel, int controller, double fromBeat, double toBeat, int fromValue, int toValue);

  // Keys of space-separated note names; a name that does not parse counts as a mistake.
  std::vector<int> Keys(std::string_view names);
  // Notes and tokens the score could not read: a composition with any is a typing error.
  int mistakes() const { return mistakeCount; }

  // Events sorted by time, then by kind (see MidiEventKind), then in the order they were added.
  std::vector<MidiEvent> SortedEvents() const;

  const double secondsPerBeat;

 private:
  std::vector<MidiEvent> events;
  int nextChannel = 0;
  int mistakeCount = 0;
};
