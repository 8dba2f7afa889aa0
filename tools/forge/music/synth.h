// Plays a score through FluidSynth with Debian's General MIDI soundfont, offline: no audio
// driver, events applied between blocks of output, the same floats on every run.
#pragma once
#include <string>

#include "tools/forge/music/audio.h"
#include "tools/forge/music/score.h"

// Where Debian's fluid-soundfont-gm puts its General MIDI soundfont.
constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// The shared effects of one track: the room every channel sends to (CC 91) and the chorus (CC 93).
struct SynthRoom {
  double size = 0.6;   // 0 … 1
  double damp = 0.3;   // 0 … 1, high frequencies lost per reflection
  double width = 1.0;  // 0 … 100, stereo spread of the reverb
  double level = 0.7;  // 0 … 1
};

// Renders the score from beat 0 for `seconds` seconds into *audio. False with the reason in
// *error when the synthesizer or the soundfont cannot be loaded.
bool RenderScore(const MusicScore& score, const SynthRoom& room, double seconds, StereoAudio* audio,
                 std::string* error);
