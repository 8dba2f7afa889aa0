// The show's two music tracks. Each is composed on a grid whose phrase is the show's time unit
// T: every phrase starts with an accent, and the arrangement changes where the scenes change.
#pragma once
#include "tools/forge/music/score.h"
#include "tools/forge/music/synth.h"

struct MusicTrack {
  const char* fileName;   // as the show opens it
  double phraseSeconds;   // T while the track plays
  double lengthSeconds;   // of the finished file, the tail included
  SynthRoom room;
  MusicScore (*compose)();
};

// Scenes 1–6: meadow, colonnade, entrance, mirror hall, stair hall, underground gate. 24 T of
// 9.125 s (four bars of 4/4 at 105.2 beats per minute), then a final chord ringing out.
MusicScore ComposeCalmTrack();
// Scenes 7–9, the montage, the fade and the end screen: 27.5 T of 5.625 s (four bars at
// 170.7 beats per minute), then silence.
MusicScore ComposeDriveTrack();

extern const MusicTrack kMusicTracks[2];
