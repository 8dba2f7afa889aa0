// music01: the driving track under scenes 7–9, the montage, the fade and the end screen. Four
// bars at 170.7 beats per minute make one phrase, T = 5.625 s. Every phrase opens with a crash,
// a splash, the kick and the root on the synth bass; the arrangement follows the scenes:
//
//   phrases      scene            what plays
//   0–7          beam chamber     E minor; sweep pad and square arpeggio, then drum-and-bass
//                                 drums and a rolling synth bass (1), the saw lead's theme (4)
//   8–15         gear machine     a marimba ostinato and wood blocks for the gears, a hit on each
//                                 camera cut (0.5, 1.5 T); a snare roll into the drop at 10.5,
//                                 where the greetings start: a brass stab on every half unit up to
//                                 13; a breakdown looking down (14) that fades with the picture
//   16–23        water temple     G major colours: kalimba drops with echoes, half-time beat (17),
//                                 full beat and a new tune (18), the theme again (20), fading out
//   24–26.25     montage          one bar per tile, each with the signature sound of its scene,
//                                 scene 9 back to scene 1, on a full beat
//   26.25–26.5   fade             the drums stop; a chord darkens with the picture
//   26.5–27.5    end screen       E major, harp rising; a bell as the logo is brightest (27)
#include "tools/forge/music/arrange.h"
#include "tools/forge/music/tracks.h"

namespace {
constexpr double kPhraseBeats = 16;  // four bars at 170.7 bpm: T = 5.625 s
double Phrase(double p) { return p * kPhraseBeats; }

// Standard and power kit keys.
constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClap = 39;
constexpr int kClosedHat = 42;
constexpr int kCrash = 49;
constexpr int kSplash = 55;
constexpr int kRide = 51;
constexpr int kShaker = 82;
constexpr int kHighWoodBlock = 76;
constexpr int kLowWoodBlock = 77;
constexpr int kFloorTom = 41;
constexpr int kLowTom = 45;
constexpr int kHighTom = 50;

// General MIDI programs the montage borrows from the first track.
constexpr int kHarp = 46, kPiano = 0, kVibraphone = 11, kTubularBells = 14, kFrenchHorn = 60, kChoir = 53,
              kTimpani = 47, kKalimba = 108, kMarimba = 12;

struct Band {
  int pad, arp, bass, lead, strings, brass, choir, kalimba, marimba, timpani, keys, electro, recallA, recallB,
      glock, drums;
};

Band HireBand(MusicScore& s) {
  Band b;
  b.pad = s.AddInstrument({.program = 95, .volume = 84, .reverb = 70, .chorus = 50});  // sweep pad
  // square lead, played short
  b.arp = s.AddInstrument({.program = 80, .volume = 70, .pan = 44, .reverb = 50, .chorus = 30});
  b.bass = s.AddInstrument({.program = 39, .volume = 90, .reverb = 10});  // synth bass 2
  b.lead = s.AddInstrument({.program = 81, .volume = 88, .pan = 70, .reverb = 60, .chorus = 40});  // saw lead
  b.strings = s.AddInstrument({.program = 48, .volume = 96, .reverb = 60, .chorus = 20});
  // synth brass
  b.brass = s.AddInstrument({.program = 62, .volume = 96, .pan = 60, .reverb = 50, .chorus = 20});
  b.choir = s.AddInstrument({.program = 52, .volume = 84, .reverb = 80, .chorus = 20});
  b.kalimba = s.AddInstrument({.program = kKalimba, .volume = 96, .pan = 84, .reverb = 80});
  b.marimba = s.AddInstrument({.program = kMarimba, .volume = 92, .pan = 40});
  b.timpani = s.AddInstrument({.program = kTimpani, .volume = 108, .reverb = 50});
  // electric piano
  b.keys = s.AddInstrument({.program = 4, .volume = 84, .pan = 76, .reverb = 50, .chorus = 40});
  // TR-808 kit: claps and sub kicks
  b.electro = s.AddInstrument({.bank = kDrumBank, .program = 25, .volume = 96, .reverb = 30});
  b.recallA = s.AddInstrument({.program = kHarp, .volume = 96, .pan = 50, .reverb = 70});
  b.recallB = s.AddInstrument({.program = kPiano, .volume = 96, .pan = 78, .reverb = 70});
  b.glock = s.AddInstrument({.program = 9, .volume = 76, .pan = 96, .reverb = 80});  // glockenspiel
  b.drums = s.AddDrumKit(16, 110, 25);  // power kit
  return b;
}

// The accent that opens every phrase (and, softer, some half phrases): `rootName` is the bass.
void Accent(MusicScore& s, const Band& b, double at, const char* rootName, double level) {
  s.Note(b.drums, at, 2, kCrash, int(80 + 40 * level));
  s.Note(b.drums, at, 1, kSplash, int(70 + 40 * level));
  s.Note(b.drums, at, 1, kKick, 127);
  s.Note(b.electro, at, 2, kKick, int(70 + 30 * level));
  s.Note(b.bass, at, 1, KeyOfName(rootName), 120);
}

// One bar of drum-and-bass: kick on 1 and the "and" of 3, snare on 2 and 4, hats in eighths.
void BreakBeat(MusicScore& s, const Band& b, double at, bool busy, double level = 1.0) {
  s.Steps(b.drums, at, 0.25, busy ? "X.........x..x.." : "X.........x.....", kKick, 0.8 * level);
  s.Steps(b.drums, at, 0.25, "....X.......X...", kSnare, level);
  s.Steps(b.drums, at, 0.25, busy ? "x.xox.x.x.xox.x." : "x.x.x.x.x.x.x.x.", kClosedHat, 0.7 * level);
}

// Half time: kick on 1 and 3, snare on 3 only.
void HalfBeat(MusicScore& s, const Band& b, double at, double level = 1.0) {
  s.Steps(b.drums, at, 0.25, "X.....x.........", kKick, 0.8 * level);
  s.Steps(b.drums, at, 0.25, "........X.......", kSnare, level);
  s.Steps(b.drums, at, 0.25, "x.o.x.o.x.o.x.o.", kShaker, 0.6 * level);
}

// The synth bass under one bar of harmony. Pattern steps are sixteenths: 'R' the root accented,
// 'r' the root, 'O' the octave above, '5' the fifth above; anything else rests.
void BassRiff(MusicScore& s, const Band& b, double at, std::span<const Harmony> bars, std::string_view riff) {
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const std::vector<int> rootKeys = s.Keys(bars[bar].bass);
    if (rootKeys.empty()) continue;
    const int root = rootKeys[0];
    for (size_t i = 0; i < 16; ++i) {
      const char c = riff[i % riff.size()];
      const int key = c == 'R' || c == 'r' ? root : c == 'O' ? root + 12 : c == '5' ? root + 7 : -1;
      if (key >= 0) s.Note(b.bass, at + double(bar) * kBeatsPerBar + 0.25 * double(i), 0.22, key, c == 'R' ? 118 : 96);
    }
  }
}

// --- Scene 7: beam chamber ----------------------------------------------------------------------
constexpr Harmony kBeamIntro[4] = {{"E1", "E3 G3 B3"}, {"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"}, {"D2", "D3 F#3 A3"}};
constexpr Harmony kBeamGroove[4] = {{"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"}, {"G1", "D3 G3 B3"}, {"D2", "D3 F#3 A3"}};
constexpr Harmony kBeamToB[4] = {{"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"}, {"G1", "D3 G3 B3"}, {"B1", "D#3 F#3 B3"}};
constexpr Harmony kBeamTurn[4] = {{"A1", "E3 A3 C4"}, {"C2", "E3 G3 C4"}, {"D2", "D3 F#3 A3"}, {"B1", "D#3 F#3 B3"}};
constexpr Harmony kBeamMinor[4] = {{"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"}, {"A1", "E3 A3 C4"}, {"B1", "D#3 F#3 B3"}};
constexpr Harmony kBeamBuild[4] = {{"A1", "E3 A3 C4"}, {"C2", "E3 G3 C4"}, {"B1", "D#3 F#3 B3"}, {"B1", "D#3 F#3 A3"}};

// The theme, for Em C G D / Em C Am B / Em C G D (scene 7, and again in scene 9).
constexpr const char* kTheme[3] = {
    "E5:1.5 F#5:.5 G5:1 B5:1 C6:1.5 B5:.5 G5:1 E5:1 D5:1.5 E5:.5 G5:1 B5:1 A5:2 F#5:2",
    "E5:1.5 F#5:.5 G5:1 B5:1 C6:1.5 D6:.5 E6:2 C6:1 B5:1 A5:1 E5:1 F#5:2 D#5:2",
    "B5:1.5 A5:.5 G5:1 E5:1 E6:1.5 D6:.5 C6:1 G5:1 B5:1.5 A5:.5 G5:1 D5:1 F#5:2 A5:2",
};

void BeamChamber(MusicScore& s, const Band& b) {
  const std::span<const Harmony> phrases[8] = {kBeamIntro, kBeamGroove, kBeamToB,   kBeamTurn,
                                               kBeamGroove, kBeamMinor, kBeamGroove, kBeamBuild};
  for (int p = 0; p < 8; ++p) {
    const std::span<const Harmony> bars = phrases[p];
    Accent(s, b, Phrase(p), bars[0].bass, p == 0 || p == 4 ? 1.0 : 0.8);
    HoldChords(s, b.pad, Phrase(p), bars, 70);
    BreakChords(s, b.arp, Phrase(p), bars, 0.25, "01213210", p == 0 ? 50 : 58, 0.8, 1);
    if (p == 0) {
      // The dolly zoom toward the sphere: pulse only, and a tom fill into the beat.
      for (int bar = 0; bar < 3; ++bar) s.Steps(b.drums, Phrase(p) + bar * 4, 0.25, "X.......x.......", kKick);
      s.Steps(b.drums, Phrase(p) + 12, 0.25, "x.x.x.x.", kHighTom, 0.8);
      s.Steps(b.drums, Phrase(p) + 14, 0.25, "x.x.x...", kLowTom, 0.9);
      s.Steps(b.drums, Phrase(p) + 14, 0.25, ".x.x.x..", kFloorTom, 0.9);
      HoldBass(s, b.bass, Phrase(p), bars, 90);
      s.Ramp(b.pad, kControlExpression, Phrase(p), Phrase(p) + 8, 50, 127);
      continue;
    }
    for (int bar = 0; bar < 4; ++bar) BreakBeat(s, b, Phrase(p) + bar * 4, bar % 2 == 1);
    BassRiff(s, b, Phrase(p), bars, "R..r..O...r.R.5.");
    if (p >= 4) HoldChords(s, b.strings, Phrase(p), bars, 64);
  }
  for (int i = 0; i < 3; ++i) s.Melody(b.lead, Phrase(4 + i), kTheme[i], 96);
  s.Melody(b.lead, Phrase(7), "A5:1 C6:1 E6:2 G5:1 C6:1 E6:2 F#5:1 B5:1 D#6:2 F#6:3.5", 100);
  // A snare roll into the machine, stopping an eighth short of the accent.
  Roll(s, b.drums, kSnare, Phrase(8) - 4, Phrase(8) - 0.5, 0.25, 50, 120);
}

// --- Scene 8: gear machine and greetings --------------------------------------------------------
constexpr Harmony kGears[4] = {{"E1", "E3 G3 B3"}, {"E1", "E3 G3 B3"}, {"E1", "F3 A3 C4"}, {"E1", "F3 A3 C4"}};
constexpr Harmony kGearsSpin[4] = {{"C2", "E3 G3 C4"}, {"C2", "E3 G3 C4"}, {"D2", "D3 F#3 A3"}, {"D2", "D3 F#3 A3"}};
constexpr Harmony kGearsRise[4] = {{"B1", "D#3 F#3 B3"}, {"B1", "D#3 F#3 A3"}, {"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"}};
constexpr Harmony kGreetings[4] = {{"G1", "D3 G3 B3"}, {"D2", "D3 F#3 A3"}, {"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"}};
constexpr Harmony kGreetingsTurn[4] = {{"G1", "D3 G3 B3"}, {"D2", "D3 F#3 A3"}, {"A1", "E3 A3 C4"}, {"B1", "D#3 F#3 B3"}};
constexpr Harmony kGreetingsLast[4] = {{"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"}, {"G1", "D3 G3 B3"}, {"D2", "D3 F#3 A3"}};
constexpr Harmony kLookingDown[4] = {{"C2", "E3 G3 C4"}, {"G1", "D3 G3 B3"}, {"A1", "E3 A3 C4"}, {"E1", "E3 G3 B3"}};
constexpr Harmony kMachineFade[4] = {{"C2", "E3 G3 C4"}, {"D2", "D3 F#3 A3"}, {"B1", "D#3 F#3 B3"}, {"B1", "D#3 F#3 B3"}};

void GearMachine(MusicScore& s, const Band& b) {
  // Phrase 8: the machine at rest; its ostinato and wood blocks, a hit on the camera cut at 0.5 T.
  Accent(s, b, Phrase(8), "E1", 0.9);
  Accent(s, b, Phrase(8.5), "E1", 0.4);
  HoldChords(s, b.pad, Phrase(8), kGears, 66);
  BreakChords(s, b.marimba, Phrase(8), kGears, 0.25, "0120120201201210", 74, 1, 1);
  BassRiff(s, b, Phrase(8), kGears, "R.r.r.r.R.r.r.r.");
  for (int bar = 0; bar < 4; ++bar) {
    s.Steps(b.drums, Phrase(8) + bar * 4, 0.25, "x..x..x...x..x..", kHighWoodBlock, 0.8);
    s.Steps(b.drums, Phrase(8) + bar * 4, 0.25, "..x.....x.....x.", kLowWoodBlock, 0.8);
    s.Steps(b.drums, Phrase(8) + bar * 4, 0.25, "X.......X.......", kKick);
  }
  // Phrase 9: the trail, the cut at 1.5 T and the spin winding up: hats double, the arpeggio rises.
  Accent(s, b, Phrase(9), "C2", 0.8);
  Accent(s, b, Phrase(9.5), "D2", 0.5);
  HoldChords(s, b.pad, Phrase(9), kGearsSpin, 66);
  BreakChords(s, b.marimba, Phrase(9), kGearsSpin, 0.25, "0120120201201210", 74, 1, 1);
  BreakChords(s, b.arp, Phrase(9) + 8, std::span(kGearsSpin).subspan(2), 0.25, "01234567", 56, 0.8);
  BassRiff(s, b, Phrase(9), kGearsSpin, "R.r.r.r.R.r.r.r.");
  for (int bar = 0; bar < 4; ++bar) {
    s.Steps(b.drums, Phrase(9) + bar * 4, 0.25, "X.......x.......", kKick);
    s.Steps(b.drums, Phrase(9) + bar * 4, 0.25, bar < 2 ? "x.x.x.x.x.x.x.x." : "xxxxxxxxxxxxxxxx", kClosedHat, 0.6);
    if (bar >= 2) s.Steps(b.drums, Phrase(9) + bar * 4, 0.25, "........X.......", kSnare);
  }
  // Phrase 10: a dominant build, a snare roll, then the drop as the greetings begin at 2.5 T.
  Accent(s, b, Phrase(10), "B1", 0.8);
  HoldChords(s, b.pad, Phrase(10), kGearsRise, 70);
  HoldChords(s, b.strings, Phrase(10), std::span(kGearsRise).subspan(0, 2), 60);
  s.Ramp(b.strings, kControlExpression, Phrase(10), Phrase(10) + 7.5, 40, 127);
  HoldBass(s, b.bass, Phrase(10), std::span(kGearsRise).subspan(0, 2), 96);
  Roll(s, b.drums, kSnare, Phrase(10), Phrase(10.5) - 0.5, 0.25, 40, 124);
  BassRiff(s, b, Phrase(10.5), std::span(kGearsRise).subspan(2), "R..r..O...r.R.5.");
  for (int bar = 2; bar < 4; ++bar) BreakBeat(s, b, Phrase(10) + bar * 4, bar == 3);

  // Phrases 10.5–13: one greeting per half unit, each struck by brass, strings and a splash.
  const char* greetingRoots[6] = {"E1", "G1", "E1", "G1", "A1", "E1"};
  const char* greetingChords[6] = {"E4 G4 B4", "D4 G4 B4", "E4 G4 B4", "D4 G4 B4", "E4 A4 C5", "E4 G4 B4"};
  for (int i = 0; i < 6; ++i) {
    const double at = Phrase(10.5 + 0.5 * i);
    if (i > 0) Accent(s, b, at, greetingRoots[i], i % 2 == 0 ? 0.8 : 0.5);
    s.Chord(b.brass, at, 1.5, greetingChords[i], 112);
    s.Chord(b.strings, at, 1, greetingChords[i], 96);
    s.Note(b.electro, at, 1, kClap, 110);
  }
  const std::span<const Harmony> greetingPhrases[3] = {kGreetings, kGreetingsTurn, kGreetingsLast};
  for (int i = 0; i < 3; ++i) {
    const int p = 11 + i;
    HoldChords(s, b.pad, Phrase(p), greetingPhrases[i], 66);
    BreakChords(s, b.marimba, Phrase(p), greetingPhrases[i], 0.25, "0120120201201210", 60, 1, 1);
    BassRiff(s, b, Phrase(p), greetingPhrases[i], "R..r..O...r.R.5.");
    for (int bar = 0; bar < 4; ++bar) {
      // Half a unit before the machine is seen from above, the beat thins to the kick.
      if (p == 13 && bar >= 2) s.Steps(b.drums, Phrase(p) + bar * 4, 0.25, "X.......X.......", kKick);
      else BreakBeat(s, b, Phrase(p) + bar * 4, bar % 2 == 1);
    }
  }
  s.Melody(b.lead, Phrase(11), "D6:1.5 B5:.5 G5:1 D5:1 F#5:1.5 A5:.5 D6:2 B5:1.5 A5:.5 G5:1 E5:1 G5:2 E5:2", 92);
  s.Melody(b.lead, Phrase(12), "D6:1.5 B5:.5 G5:1 D5:1 F#5:1.5 A5:.5 D6:2 C6:1.5 B5:.5 A5:1 E5:1 D#5:2 F#5:2", 94);
  s.Melody(b.lead, Phrase(13), "E5:1.5 F#5:.5 G5:1 B5:1 C6:4", 94);

  // Phrases 14–15: looking down on the turning machine; a breakdown that fades with the picture.
  Accent(s, b, Phrase(14), "C2", 0.7);
  Accent(s, b, Phrase(15), "C2", 0.6);
  for (int i = 0; i < 2; ++i) {
    const std::span<const Harmony> bars(i == 0 ? kLookingDown : kMachineFade, 4);
    HoldChords(s, b.pad, Phrase(14 + i), bars, 74);
    HoldChords(s, b.strings, Phrase(14 + i), bars, 56);
    HoldBass(s, b.bass, Phrase(14 + i), bars, 84);
    BreakChords(s, b.arp, Phrase(14 + i), bars, 0.25, "01213210", 50, 0.8, 1);
    BreakChords(s, b.glock, Phrase(14 + i), bars, 1, "2.1.", 60, 2, 2);
    for (int bar = 0; bar < 4; ++bar) s.Steps(b.drums, Phrase(14 + i) + bar * 4, 0.25, "X.......X.......", kKick, 0.9);
  }
  for (int channel : {b.pad, b.strings, b.bass, b.arp, b.glock})
    s.Ramp(channel, kControlExpression, Phrase(15) + 8, Phrase(16) - 0.5, 127, 20);
  for (int channel : {b.pad, b.strings, b.bass, b.arp, b.glock}) s.Control(channel, Phrase(16), kControlExpression, 127);
}

// --- Scene 9: water temple ----------------------------------------------------------------------
constexpr Harmony kTempleApproach[4] = {{"C2", "E3 G3 B3"}, {"B1", "D3 G3 B3"}, {"A1", "E3 G3 C4"}, {"D2", "D3 F#3 A3"}};
constexpr Harmony kTempleSecond[4] = {{"C2", "E3 G3 B3"}, {"B1", "D3 G3 B3"}, {"E2", "D3 G3 B3"}, {"D2", "D3 F#3 A3"}};
constexpr Harmony kTempleCircle[4] = {{"C2", "E3 G3 C4"}, {"G1", "D3 G3 B3"}, {"D2", "D3 F#3 A3"}, {"E2", "E3 G3 B3"}};
constexpr Harmony kTempleCircleOn[4] = {{"C2", "E3 G3 C4"}, {"G1", "D3 G3 B3"}, {"D2", "D3 F#3 A3"}, {"D2", "D3 F#3 A3"}};
constexpr Harmony kTempleEnd[4] = {{"C2", "E3 G3 C4"}, {"D2", "D3 F#3 A3"}, {"E1", "E3 G3 B3"}, {"E1", "E3 G3 B3"}};

// Drops falling into the basin: kalimba notes from the chord, each with two fainter echoes.
void Drops(MusicScore& s, const Band& b, double at, std::span<const Harmony> bars, int velocity) {
  // Offsets in sixteenths and chord voices, irregular like drops but the same every build.
  static constexpr int kDropSteps[6] = {0, 3, 7, 10, 12, 14};
  static constexpr int kDropVoices[6] = {2, 4, 1, 3, 5, 2};
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const std::vector<int> keys = UpperKeys(s, bars[bar]);
    if (keys.empty()) continue;
    for (int i = 0; i < 6; ++i) {
      if ((i + int(bar)) % 3 == 2) continue;
      const int voice = kDropVoices[i];
      const int key = keys[size_t(voice) % keys.size()] + 12 * (1 + voice / int(keys.size()));
      const double t = at + double(bar) * kBeatsPerBar + 0.25 * kDropSteps[i];
      for (int echo = 0; echo < 3; ++echo) s.Note(b.kalimba, t + 0.75 * echo, 0.5, key, velocity >> echo);
    }
  }
}

void WaterTemple(MusicScore& s, const Band& b) {
  const std::span<const Harmony> phrases[8] = {kTempleApproach, kTempleSecond, kTempleCircle, kTempleCircleOn,
                                               kBeamGroove,     kBeamMinor,    kBeamGroove,   kTempleEnd};
  for (int i = 0; i < 8; ++i) {
    const int p = 16 + i;
    const std::span<const Harmony> bars = phrases[i];
    Accent(s, b, Phrase(p), bars[0].bass, i == 0 ? 0.5 : i == 4 ? 1.0 : 0.75);
    HoldChords(s, b.pad, Phrase(p), bars, 70);
    Drops(s, b, Phrase(p), bars, i < 4 ? 84 : 64);
    if (i == 0) {
      // Fading in from black: the basin and its drops, a pulse underneath.
      HoldBass(s, b.bass, Phrase(p), bars, 84);
      for (int bar = 0; bar < 4; ++bar) s.Steps(b.drums, Phrase(p) + bar * 4, 0.25, "X...............", kKick, 0.8);
      s.Ramp(b.pad, kControlExpression, Phrase(p), Phrase(p) + 8, 40, 127);
      continue;
    }
    if (i == 1) {
      for (int bar = 0; bar < 4; ++bar) HalfBeat(s, b, Phrase(p) + bar * 4);
      BassRiff(s, b, Phrase(p), bars, "R.......r.....O.");
      BreakChords(s, b.keys, Phrase(p), bars, 0.5, ".0.1.2.1", 64, 1, 1);
      continue;
    }
    for (int bar = 0; bar < 4; ++bar) {
      // The picture fades out over the last half unit: the beat goes first.
      if (i == 7 && bar >= 2) continue;
      BreakBeat(s, b, Phrase(p) + bar * 4, bar % 2 == 1);
    }
    BassRiff(s, b, Phrase(p), i == 7 ? bars.subspan(0, 2) : bars, "R..r..O...r.R.5.");
    BreakChords(s, b.keys, Phrase(p), bars, 0.5, ".0.1.2.1", 56, 1, 1);
    if (i >= 4) {
      HoldChords(s, b.strings, Phrase(p), bars, 66);
      HoldChords(s, b.choir, Phrase(p), bars, 60);
    }
  }
  s.Melody(b.lead, Phrase(18), "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2 A5:1 F#5:1 D5:2 E5:4", 92);
  s.Melody(b.lead, Phrase(19), "E5:1 G5:1 C6:1 E6:1 D6:2 B5:2 A5:1 B5:1 C6:1 D6:1 F#5:2 A5:2", 94);
  for (int i = 0; i < 3; ++i) s.Melody(b.lead, Phrase(20 + i), kTheme[i], 100);
  s.Melody(b.lead, Phrase(23), "E6:2 D6:2 F#5:2 A5:2 B5:8", 96);
  for (int channel : {b.pad, b.strings, b.choir, b.lead, b.keys, b.kalimba, b.bass})
    s.Ramp(channel, kControlExpression, Phrase(23) + 8, Phrase(24) - 0.5, 127, 25);
  for (int channel : {b.pad, b.strings, b.choir, b.lead, b.keys, b.kalimba, b.bass})
    s.Control(channel, Phrase(24), kControlExpression, 127);
}

// --- Montage, fade and end screen ---------------------------------------------------------------
constexpr Harmony kRecallBars[9] = {
    {"C2", "E3 G3 C4"},  {"D2", "D3 F#3 A3"}, {"E1", "E3 G3 B3"}, {"C2", "E3 G3 C4"},   {"A1", "E3 A3 C4"},
    {"E1", "E3 G3 B3"},  {"G1", "D3 G3 B3"},  {"D2", "D3 F#3 A3"}, {"D2", "D3 F#3 A3 E4"},
};

void Montage(MusicScore& s, const Band& b) {
  // Nine tiles of one bar each, scene 9 first: each bar recalls its scene's own sound.
  for (int tile = 0; tile < 9; ++tile) {
    const double at = Phrase(24) + tile * kBeatsPerBar;
    const std::span<const Harmony> bar(&kRecallBars[tile], 1);
    const Harmony& h = kRecallBars[tile];
    Accent(s, b, at, h.bass, tile % 4 == 0 ? 1.0 : 0.7);
    HoldChords(s, b.pad, at, bar, 70);
    HoldChords(s, b.strings, at, bar, 62);
    BreakBeat(s, b, at, tile % 2 == 1);
    BassRiff(s, b, at, bar, "R..r..O...r.R.5.");
    switch (tile) {
      case 0:  // water temple: drops and the lead
        Drops(s, b, at, bar, 84);
        s.Melody(b.lead, at, "E6:1 D6:1 B5:1 G5:1", 92);
        break;
      case 1:  // gear machine: the ostinato and a brass stab
        BreakChords(s, b.marimba, at, bar, 0.25, "0120120201201210", 74, 1, 1);
        s.Chord(b.brass, at, 1.5, "D4 F#4 A4", 110);
        break;
      case 2:  // beam chamber: the arpeggio
        BreakChords(s, b.arp, at, bar, 0.25, "01213210", 66, 0.8, 1);
        s.Melody(b.lead, at, "E5:1.5 F#5:.5 G5:1 B5:1", 92);
        break;
      case 3:  // underground gate: dark choir and timpani
        s.Program(b.recallA, at, 0, kChoir);
        s.Program(b.recallB, at, 0, kTimpani);
        s.Chord(b.recallA, at, 4, "E4 G4 C5", 80);
        s.Melody(b.recallB, at, "C3:1 G2:1 C3:1 G2:1", 100);
        break;
      case 4:  // stair hall: horns over timpani eighths
        s.Program(b.recallA, at, 0, kFrenchHorn);
        s.Chord(b.recallA, at, 4, "E3 A3 C4", 96);
        s.Steps(b.recallB, at, 0.5, "XxxxXxxx", KeyOfName("A2"), 0.8);
        break;
      case 5:  // mirror hall: vibraphone and its reflection
        s.Program(b.recallA, at, 0, kVibraphone);
        MelodyWithEcho(s, b.recallA, at, "B4:1 E5:1 G5:2", 90, 1, 1, 0.5);
        break;
      case 6:  // entrance: a bell and the horn's theme
        s.Program(b.recallA, at, 0, kTubularBells);
        s.Program(b.recallB, at, 0, kFrenchHorn);
        s.Note(b.recallA, at, 4, KeyOfName("B4"), 96);
        s.Melody(b.recallB, at, "D4:2 B3:1 D4:1", 100);
        break;
      case 7:  // colonnade: the piano flickering
        s.Program(b.recallB, at, 0, kPiano);
        BreakChords(s, b.recallB, at, bar, 0.25, "02134231", 70, 1, 1);
        break;
      case 8:  // meadow: the harp in D
        s.Program(b.recallA, at, 0, kHarp);
        BreakChords(s, b.recallA, at, bar, 0.5, "B0123210", 84, 2);
        break;
    }
  }

  // The fade: the beat stops, a chord darkens with the frozen picture.
  const double fade = Phrase(26.25);
  s.Note(b.drums, fade, 4, kCrash, 100);
  s.Note(b.electro, fade, 2, kKick, 100);
  s.Note(b.bass, fade, 4, KeyOfName("C2"), 100);
  s.Chord(b.pad, fade, 4, "E3 G3 C4 D4", 80);
  s.Chord(b.strings, fade, 4, "C3 G3 E4", 76);
  s.Ramp(b.strings, kControlExpression, fade, fade + 3.75, 127, 40);

  // The end screen: E major, the harp rising, a bell when the logo is brightest (27 T).
  const double end = Phrase(26.5);
  s.Control(b.strings, end, kControlExpression, 127);
  s.Chord(b.pad, end, 7, "E3 G#3 B3 F#4", 84);
  s.Chord(b.strings, end, 7, "E2 B2 G#3 E4", 72);
  s.Note(b.bass, end, 6, KeyOfName("E1"), 90);
  s.Program(b.recallA, end, 0, kHarp);
  s.Melody(b.recallA, end, "E3:.5 B3:.5 E4:.5 G#4:.5 B4:.5 E5:.5 F#5:.5 G#5:4.5", 80);
  s.Program(b.recallB, end, 0, kTubularBells);
  const double logo = Phrase(27);
  s.Note(b.recallB, logo, 6, KeyOfName("E5"), 110);
  s.Note(b.glock, logo, 4, KeyOfName("B5"), 90);
  s.Note(b.drums, logo, 2, kSplash, 90);
  s.Note(b.drums, logo, 2, kRide, 80);
  for (int channel : {b.pad, b.strings, b.bass})
    s.Ramp(channel, kControlExpression, logo, Phrase(27.5), 127, 0);
}
}  // namespace

MusicScore ComposeDriveTrack() {
  MusicScore s(5.625 / kPhraseBeats);
  const Band band = HireBand(s);
  BeamChamber(s, band);
  GearMachine(s, band);
  WaterTemple(s, band);
  Montage(s, band);
  return s;
}
