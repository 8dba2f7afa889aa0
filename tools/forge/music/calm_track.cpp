// music00: the calm, wide track under scenes 1–6. Four bars of 4/4 make one phrase, the show's
// time unit T = 9.125 s (105.2 beats per minute); each phrase opens with an accent (a concert
// cymbal, a timpani stroke and the root low on the piano), and the arrangement changes with each
// scene:
//
//   phrases  scene             what plays
//   0–3      meadow            D major; warm pad, harp, slow strings; piano tune, then the flute
//                              with shaker and soft kick once the camera drops to the grass
//   4–6      colonnade         piano flickering in sixteenths, celesta; walking pizzicato bass,
//                              brushes and an oboe tune along the avenue; fades with the picture
//   7–14     entrance          B minor theme under the titles: horn, then strings, harp, a bell
//                              on each half-unit caption change, a full climax at the year (12)
//   15–16    mirror hall       vibraphone lines with their own reflections an octave up, halo pad
//   17–20    stair hall        timpani and bass marching in B minor, horn and strings, choir at
//                              the door, a roll into every unit as the picture freezes
//   21–23    underground gate  low B pedal, choir, a pendulum on the harp; the last half unit
//                              swells (timpani, cymbal, rising strings) into
//   24       (end)             the final B chord, ringing out
#include "tools/forge/music/arrange.h"
#include "tools/forge/music/tracks.h"

namespace {
constexpr double kPhraseBeats = 16;  // four bars of 4/4: T = 9.125 s
double Phrase(double p) { return p * kPhraseBeats; }

// Percussion keys: the orchestra kit's concert cymbal and bass drum, the brush kit's grooves.
constexpr int kConcertCymbal = 57;
constexpr int kSplash = 55;  // the kit's sharpest attack: it marks the boundary to the millisecond
constexpr int kConcertBassDrum = 36;
constexpr int kConcertSnare = 38;
constexpr int kBrushKick = 36;
constexpr int kBrushSnare = 38;
constexpr int kRide = 51;
constexpr int kShaker = 82;

struct Band {
  int strings, pad, harp, piano, flute, horn, choir, bells, bass, timpani, vibes, halo, oboe, pizz,
      orchestra, drums;
};

Band HireBand(MusicScore& s) {
  Band b;
  b.strings = s.AddInstrument({.program = 48, .reverb = 70, .chorus = 20});  // string ensemble
  b.pad = s.AddInstrument({.program = 89, .volume = 80, .reverb = 80, .chorus = 40});  // warm pad
  b.harp = s.AddInstrument({.program = 46, .pan = 40, .reverb = 70});
  b.piano = s.AddInstrument({.program = 0, .pan = 76, .reverb = 60});
  b.flute = s.AddInstrument({.program = 73, .volume = 88, .pan = 88, .reverb = 70});
  b.horn = s.AddInstrument({.program = 60, .volume = 96, .pan = 52, .reverb = 75});
  b.choir = s.AddInstrument({.program = 52, .volume = 84, .reverb = 90, .chorus = 20});  // aahs
  // celesta, tubular bells in the titles
  b.bells = s.AddInstrument({.program = 8, .volume = 80, .pan = 96, .reverb = 80});
  b.bass = s.AddInstrument({.program = 43, .reverb = 45});  // contrabass
  b.timpani = s.AddInstrument({.program = 47, .volume = 112, .reverb = 60});
  b.vibes = s.AddInstrument({.program = 11, .volume = 92, .pan = 36, .reverb = 90});
  b.halo = s.AddInstrument({.program = 94, .volume = 76, .reverb = 90, .chorus = 40});
  b.oboe = s.AddInstrument({.program = 68, .volume = 92, .pan = 72, .reverb = 65});
  b.pizz = s.AddInstrument({.program = 45, .volume = 92, .pan = 56, .reverb = 55});
  // orchestra kit on a channel of its own
  b.orchestra = s.AddInstrument({.bank = kDrumBank, .program = 48, .volume = 112, .reverb = 70});
  b.drums = s.AddDrumKit(40, 88, 50);  // brushes
  return b;
}

// The accent that opens every phrase; `rootName` is the new phrase's bass, `level` 0 … 1.
void PhraseAccent(MusicScore& s, const Band& b, int phrase, const char* rootName, double level) {
  const double at = Phrase(phrase);
  const int root = KeyOfName(rootName);
  const int v = int(60 + 60 * level);
  s.Note(b.orchestra, at, 4, kConcertCymbal, int(90 + 30 * level));
  s.Note(b.orchestra, at, 2, kSplash, int(70 + 40 * level));
  s.Note(b.timpani, at, 2, root + 12, v);
  s.Note(b.piano, at, 3, root - 12, v);
  s.Note(b.piano, at, 3, root, v - 10);
  s.Note(b.harp, at, 2, root + 24, v - 10);
}

// --- Scene 1: meadow ---------------------------------------------------------------------------
constexpr Harmony kMeadowOpening[4] = {  // Dadd9, Gmaj7/D, Dadd9, A7sus4
    {"D2", "A3 D4 E4 F#4"}, {"D2", "G3 B3 D4 F#4"}, {"D2", "A3 D4 E4 F#4"}, {"A1", "A3 D4 E4 G4"}};
constexpr Harmony kMeadowAnswer[4] = {  // Dadd9, Gmaj7/D, Bm7, A7
    {"D2", "A3 D4 E4 F#4"}, {"D2", "G3 B3 D4 F#4"}, {"B1", "A3 B3 D4 F#4"}, {"A1", "A3 C#4 E4 G4"}};
constexpr Harmony kMeadowGround[4] = {  // D, A/C#, Bm7, Gmaj7
    {"D2", "F#3 A3 D4 E4"}, {"C#2", "E3 A3 C#4 E4"}, {"B1", "F#3 A3 B3 D4"}, {"G1", "F#3 G3 B3 D4"}};
constexpr Harmony kMeadowRest[4] = {  // Em7, A7sus4, D, D
    {"E2", "G3 B3 D4 E4"}, {"A1", "G3 B3 D4 E4"}, {"D2", "F#3 A3 D4 E4"}, {"D2", "F#3 A3 D4 E4"}};

void Meadow(MusicScore& s, const Band& b) {
  // Phrase 0: the high view over the hills; the pad breathes in, strings join in bar 3.
  PhraseAccent(s, b, 0, "D2", 0.4);
  HoldChords(s, b.pad, Phrase(0), kMeadowOpening, 72);
  s.Ramp(b.pad, kControlExpression, 0, 8, 70, 118);
  HoldChords(s, b.strings, Phrase(0) + 8, std::span(kMeadowOpening).subspan(2), 50);
  HoldBass(s, b.bass, Phrase(0), kMeadowOpening, 62);
  BreakChords(s, b.harp, Phrase(0), kMeadowOpening, 0.5, "B0123210", 60, 2);

  // Phrase 1: the piano's tune over the same ground.
  PhraseAccent(s, b, 1, "D2", 0.5);
  HoldChords(s, b.pad, Phrase(1), kMeadowAnswer, 72);
  HoldChords(s, b.strings, Phrase(1), kMeadowAnswer, 56);
  HoldBass(s, b.bass, Phrase(1), kMeadowAnswer, 64);
  BreakChords(s, b.harp, Phrase(1), kMeadowAnswer, 0.5, "01234321", 58, 2);
  s.Melody(b.piano, Phrase(1), "r:2 A4:1 D5:1 E5:3 D5:.5 E5:.5 F#5:2 E5:1 D5:1 E5:2 C#5:2", 74);

  // Phrase 2: the cut to the grass streaming past; flute, shaker and a soft kick.
  PhraseAccent(s, b, 2, "D2", 0.6);
  HoldChords(s, b.pad, Phrase(2), kMeadowGround, 70);
  HoldChords(s, b.strings, Phrase(2), kMeadowGround, 62);
  HoldBass(s, b.bass, Phrase(2), kMeadowGround, 70);
  BreakChords(s, b.harp, Phrase(2), kMeadowGround, 0.5, "B0123210", 62, 2);
  s.Melody(b.flute, Phrase(2), "F#5:1.5 E5:.5 D5:1 A4:1 C#5:2 E5:2 D5:1.5 C#5:.5 B4:1 A4:1 B4:2 D5:1 G5:1", 86);
  for (int bar = 0; bar < 4; ++bar) {
    const double at = Phrase(2) + bar * kBeatsPerBar;
    s.Steps(b.drums, at, 0.25, "x.......o.......", kBrushKick, 0.7);
    s.Steps(b.drums, at, 0.25, "o.x.o.x.o.x.o.x.", kShaker, 0.55);
  }

  // Phrase 3: the ground slows almost to a stop; the percussion leaves, the harp slows down.
  PhraseAccent(s, b, 3, "E2", 0.55);
  HoldChords(s, b.pad, Phrase(3), kMeadowRest, 70);
  HoldChords(s, b.strings, Phrase(3), kMeadowRest, 60);
  s.Ramp(b.strings, kControlExpression, Phrase(3) + 8, Phrase(3) + 15, 127, 90);
  HoldBass(s, b.bass, Phrase(3), kMeadowRest, 66);
  BreakChords(s, b.harp, Phrase(3), std::span(kMeadowRest).subspan(0, 2), 0.5, "B0123210", 60, 2);
  BreakChords(s, b.harp, Phrase(3) + 8, std::span(kMeadowRest).subspan(2), 1, "B123", 56, 2);
  s.Melody(b.flute, Phrase(3), "F#5:3 E5:1 E5:2 D5:1 B4:1 A4:4", 80);
  for (int bar = 0; bar < 2; ++bar) {
    const double at = Phrase(3) + bar * kBeatsPerBar;
    s.Steps(b.drums, at, 0.25, "x.......o.......", kBrushKick, 0.6);
    s.Steps(b.drums, at, 0.25, "o.x.o.x.o.x.o.x.", kShaker, 0.45);
  }
  // A run up the scale into the colonnade.
  s.Melody(b.harp, Phrase(3) + 14, "G4:.25 A4:.25 B4:.25 C#5:.25 D5:.25 E5:.25 F#5:.25 A5:.25", 58);
}

// --- Scene 2: colonnade ------------------------------------------------------------------------
constexpr Harmony kColonnadeGlide[4] = {  // Gmaj7, D/F#, Em9, Cmaj7
    {"G1", "F#3 B3 D4 G4"}, {"F#1", "F#3 A3 D4 F#4"}, {"E2", "F#3 G3 B3 D4"}, {"C2", "E3 G3 B3 C4"}};
constexpr Harmony kColonnadeWalk[4] = {  // Gmaj7, A, F#m7, Bm7
    {"G1", "F#3 G3 B3 D4"}, {"A1", "E3 A3 C#4 E4"}, {"F#1", "E3 A3 C#4 F#4"}, {"B1", "F#3 A3 B3 D4"}};
constexpr Harmony kColonnadeFade[4] = {  // Em7, A9sus4, Dmaj9, Dmaj9
    {"E2", "G3 B3 D4 E4"}, {"A1", "G3 B3 D4 E4"}, {"D2", "F#3 A3 C#4 E4"}, {"D2", "F#3 A3 C#4 E4"}};

void Colonnade(MusicScore& s, const Band& b) {
  // Phrase 4: gliding down to the avenue; the sun flickers between the columns.
  PhraseAccent(s, b, 4, "G1", 0.6);
  HoldChords(s, b.pad, Phrase(4), kColonnadeGlide, 66);
  HoldChords(s, b.strings, Phrase(4), kColonnadeGlide, 60);
  HoldChords(s, b.choir, Phrase(4), kColonnadeGlide, 52);
  HoldBass(s, b.bass, Phrase(4), kColonnadeGlide, 68);
  BreakChords(s, b.piano, Phrase(4), kColonnadeGlide, 0.25, "02134231", 56, 1, 1);
  s.Melody(b.bells, Phrase(4), "r:1.5 D6:.5 r:1.5 B5:.5 r:1.5 A5:.5 r:1.5 F#5:.5 r:1.5 G5:.5 r:1.5 B5:.5 r:1.5 E6:.5 r:1 G5:1",
           62);

  // Phrases 5–6: the cut to the walk along the avenue: pizzicato walking bass, brushes, oboe.
  PhraseAccent(s, b, 5, "G1", 0.65);
  HoldChords(s, b.pad, Phrase(5), kColonnadeWalk, 62);
  HoldChords(s, b.strings, Phrase(5), kColonnadeWalk, 58);
  HoldBass(s, b.bass, Phrase(5), kColonnadeWalk, 60);
  BreakChords(s, b.piano, Phrase(5), kColonnadeWalk, 0.25, "02134231", 46, 1, 1);
  s.Melody(b.pizz, Phrase(5), "G2:1 B2:1 D3:1 F#2:1 A2:1 C#3:1 E3:1 A2:1 F#2:1 A2:1 C#3:1 E3:1 B2:1 A2:1 F#2:1 D2:1",
           84);
  s.Melody(b.oboe, Phrase(5), "B4:1.5 A4:.5 G4:1 D5:1 C#5:2 E5:2 C#5:1.5 B4:.5 A4:2 B4:3.5", 84);  // a breath before the accent

  PhraseAccent(s, b, 6, "E2", 0.85);
  HoldChords(s, b.pad, Phrase(6), kColonnadeFade, 62);
  HoldChords(s, b.strings, Phrase(6), kColonnadeFade, 58);
  HoldBass(s, b.bass, Phrase(6), kColonnadeFade, 60);
  BreakChords(s, b.piano, Phrase(6), std::span(kColonnadeFade).subspan(0, 3), 0.25, "02134231", 46, 1, 1);
  s.Melody(b.pizz, Phrase(6), "E2:1 G2:1 B2:1 D3:1 A2:1 G2:1 E2:1 C#2:1 D2:1 F#2:1 A2:1 C#3:1 D3:2", 82);
  s.Melody(b.oboe, Phrase(6), "G4:1 A4:1 B4:1 D5:1 E5:3 D5:1 C#5:2 A4:2", 82);
  // The brushes thin out over the last bars: the ride stops first, then the rest.
  for (int bar = 0; bar < 7; ++bar) {
    const double at = Phrase(5) + bar * kBeatsPerBar;
    s.Steps(b.drums, at, 0.25, "x.......x.......", kBrushKick, 0.6);
    s.Steps(b.drums, at, 0.25, "....o.......o...", kBrushSnare, 0.8);
    if (bar < 6) s.Steps(b.drums, at, 0.25, "x.o.x.o.x.o.x.o.", kRide, 0.5);
  }
  // The last eighth of the unit fades to black; so does the band.
  for (int channel : {b.pad, b.strings, b.piano, b.bass})
    s.Ramp(channel, kControlExpression, Phrase(6) + 12, Phrase(7) - 0.25, 127, 30);
  for (int channel : {b.pad, b.strings, b.piano, b.bass})
    s.Control(channel, Phrase(7), kControlExpression, 127);
}

// --- Scene 3: entrance and titles ---------------------------------------------------------------
constexpr Harmony kGalleryDoors[4] = {  // Bm(add9), Bm, G/B, F#/A#
    {"B1", "F#3 B3 C#4 D4"}, {"B1", "F#3 B3 D4"}, {"B1", "G3 B3 D4"}, {"A#1", "F#3 A#3 C#4"}};
constexpr Harmony kThemeA[4] = {  // Bm, G, D, A
    {"B1", "F#3 B3 D4"}, {"G1", "G3 B3 D4"}, {"D2", "F#3 A3 D4"}, {"A1", "E3 A3 C#4"}};
constexpr Harmony kThemeAnswer[4] = {  // Bm, G, D/F#, A7
    {"B1", "F#3 B3 D4"}, {"G1", "G3 B3 D4"}, {"F#1", "F#3 A3 D4"}, {"A1", "E3 A3 C#4 G4"}};
constexpr Harmony kThemeB[4] = {  // G, D/F#, Em7, F#7
    {"G1", "G3 B3 D4"}, {"F#1", "F#3 A3 D4"}, {"E2", "E3 G3 B3 D4"}, {"F#1", "E3 A#3 C#4"}};
constexpr Harmony kThemeBAnswer[4] = {  // G, A, F#m7, Bm
    {"G1", "G3 B3 D4"}, {"A1", "E3 A3 C#4"}, {"F#1", "E3 A3 C#4 F#4"}, {"B1", "F#3 B3 D4"}};
constexpr Harmony kThemeClimax[4] = {  // D, A/C#, Bm, G
    {"D2", "F#3 A3 D4"}, {"C#2", "E3 A3 C#4"}, {"B1", "F#3 B3 D4"}, {"G1", "G3 B3 D4"}};
constexpr Harmony kGalleryStairs[4] = {  // Em7, D/F#, G, A
    {"E2", "E3 G3 B3 D4"}, {"F#1", "F#3 A3 D4"}, {"G1", "G3 B3 D4"}, {"A1", "E3 A3 C#4"}};
constexpr Harmony kGalleryEnd[4] = {  // Bm, G, Em, F#
    {"B1", "F#3 B3 D4"}, {"G1", "G3 B3 D4"}, {"E2", "E3 G3 B3"}, {"F#1", "F#3 A#3 C#4"}};

void Entrance(MusicScore& s, const Band& b) {
  s.Program(b.bells, Phrase(7), 0, 14);  // tubular bells for the caption changes
  // Phrase 7: out of black, the doors swing open; low strings, choir, a timpani roll into the theme.
  PhraseAccent(s, b, 7, "B1", 0.5);
  HoldChords(s, b.strings, Phrase(7), kGalleryDoors, 54);
  HoldChords(s, b.choir, Phrase(7), kGalleryDoors, 50);
  HoldBass(s, b.bass, Phrase(7), kGalleryDoors, 72);
  s.Ramp(b.strings, kControlExpression, Phrase(7), Phrase(7) + 8, 60, 127);
  s.Melody(b.harp, Phrase(7), "B2:2 F#3:2 B3:2 C#4:2 D4:2 B3:2 A#3:2 C#4:2", 56);
  Roll(s, b.timpani, KeyOfName("F#2"), Phrase(7) + 12, Phrase(8) - 0.25, 0.125, 30, 96);

  // Phrases 8–9: theme A on the horn, then on the strings with the horn below.
  const int phrasesOfTheme = 6;
  const Harmony* themeBars[phrasesOfTheme] = {kThemeA, kThemeAnswer, kThemeB, kThemeBAnswer, kThemeClimax,
                                              kGalleryStairs};
  const char* themeRoots[phrasesOfTheme] = {"B1", "B1", "G1", "G1", "D2", "E2"};
  for (int i = 0; i < phrasesOfTheme; ++i) {
    const int p = 8 + i;
    const std::span<const Harmony> bars(themeBars[i], 4);
    PhraseAccent(s, b, p, themeRoots[i], i == 4 ? 1.0 : 0.7);
    HoldChords(s, b.strings, Phrase(p), bars, i == 4 ? 76 : 60);
    HoldChords(s, b.pad, Phrase(p), bars, 56);
    HoldBass(s, b.bass, Phrase(p), bars, 76);
    BreakChords(s, b.harp, Phrase(p), bars, 0.5, "B0123210", i == 4 ? 70 : 60, 2);
    // A soft march underneath once all the titles roll.
    if (i >= 2) BreakChords(s, b.pizz, Phrase(p), bars, 0.5, "BB", 64);
    if (i >= 4) HoldChords(s, b.choir, Phrase(p), bars, 62);
  }
  s.Melody(b.horn, Phrase(8), "F#4:3 B3:1 D4:2 E4:1 F#4:1 A4:3 F#4:1 E4:4", 92);
  s.Melody(b.strings, Phrase(9), "F#5:3 B4:1 D5:2 E5:1 F#5:1 A5:2 G5:1 F#5:1 E5:2 C#5:2", 84);
  s.Melody(b.horn, Phrase(9), "D4:4 B3:4 A3:4 C#4:4", 78);
  // Phrases 10–11: theme B on strings and piano.
  s.Melody(b.strings, Phrase(10), "B4:2 D5:2 A4:2 F#4:2 G4:1 A4:1 B4:1 E5:1 C#5:3 A#4:1", 84);
  s.Melody(b.piano, Phrase(10), "B5:2 D6:2 A5:2 F#5:2 G5:1 A5:1 B5:1 E6:1 C#6:3 A#5:1", 60);
  s.Melody(b.strings, Phrase(11), "B4:2 D5:1 E5:1 E5:2 C#5:2 C#5:1 B4:1 A4:1 C#5:1 B4:4", 86);
  s.Melody(b.piano, Phrase(11), "B5:2 D6:1 E6:1 E6:2 C#6:2 C#6:1 B5:1 A5:1 C#6:1 B5:4", 62);
  // A timpani swell into the year.
  Roll(s, b.timpani, KeyOfName("A2"), Phrase(12) - 4, Phrase(12) - 0.5, 0.125, 30, 100);
  // Phrase 12: the climax in D major, strings and horns in octaves.
  s.Melody(b.strings, Phrase(12), "F#5:3 D5:1 E5:2 A4:2 D5:1 C#5:1 B4:1 F#5:1 G5:2 F#5:1 E5:1", 96);
  s.Melody(b.horn, Phrase(12), "F#4:3 D4:1 E4:2 A3:2 D4:1 C#4:1 B3:1 F#4:1 G4:2 F#4:1 E4:1", 100);
  s.Note(b.orchestra, Phrase(12), 2, kConcertBassDrum, 110);
  // Phrase 13: toward the stairs.
  s.Melody(b.strings, Phrase(13), "G5:2 F#5:1 E5:1 F#5:2 D5:2 B4:2 D5:1 G5:1 E5:4", 86);
  s.Melody(b.horn, Phrase(13), "B3:4 A3:4 B3:4 C#4:4", 80);
  // The caption changes half-way through a unit get a bell.
  for (double at : {Phrase(8) + 8, Phrase(10) + 8, Phrase(11) + 8}) s.Note(b.bells, at, 4, KeyOfName("F#5"), 84);

  // Phrase 14: climbing the stairs to the third doors while the picture dims.
  PhraseAccent(s, b, 14, "B1", 0.55);
  HoldChords(s, b.strings, Phrase(14), kGalleryEnd, 56);
  HoldChords(s, b.pad, Phrase(14), kGalleryEnd, 56);
  HoldBass(s, b.bass, Phrase(14), kGalleryEnd, 66);
  s.Melody(b.piano, Phrase(14), "D5:1 C#5:1 B4:2 B4:1 A4:1 G4:2 G4:1 F#4:1 E4:2 C#4:2 A#3:2", 74);
  BreakChords(s, b.harp, Phrase(14), kGalleryEnd, 1, "B012", 56, 2);
  s.Ramp(b.strings, kControlExpression, Phrase(14) + 10, Phrase(15) - 0.25, 127, 70);
  s.Control(b.strings, Phrase(15), kControlExpression, 127);
}

// --- Scene 4: mirror hall -----------------------------------------------------------------------
constexpr Harmony kMirror[4] = {  // Gmaj9, F#m7, Em9, Dmaj9
    {"G1", "F#3 A3 B3 D4"}, {"F#1", "E3 A3 C#4"}, {"E2", "F#3 G3 B3 D4"}, {"D2", "F#3 A3 C#4 E4"}};
constexpr Harmony kMirrorTurn[4] = {  // Gmaj9, F#m7, Em7, F#7
    {"G1", "F#3 A3 B3 D4"}, {"F#1", "E3 A3 C#4"}, {"E2", "E3 G3 B3 D4"}, {"F#1", "E3 A#3 C#4"}};

void MirrorHall(MusicScore& s, const Band& b) {
  s.Program(b.bells, Phrase(15), 0, 8);  // back to the celesta
  PhraseAccent(s, b, 15, "G1", 0.45);
  PhraseAccent(s, b, 16, "G1", 0.45);
  for (int i = 0; i < 2; ++i) {
    const std::span<const Harmony> bars(i == 0 ? kMirror : kMirrorTurn, 4);
    HoldChords(s, b.halo, Phrase(15 + i), bars, 62);
    HoldChords(s, b.strings, Phrase(15 + i), bars, 44);
    HoldBass(s, b.bass, Phrase(15 + i), bars, 58);
    BreakChords(s, b.bells, Phrase(15 + i), bars, 1, ".3.2", 50, 2, 1);
  }
  // The floor and the ceiling mirror the hall: each line comes back softer, an octave up.
  MelodyWithEcho(s, b.vibes, Phrase(15), "B4:1 D5:1 F#5:2 A4:1 C#5:1 E5:2 G4:1 B4:1 F#5:2 F#4:1 A4:1 C#5:2", 68, 1.5,
                 1, 0.45);
  MelodyWithEcho(s, b.vibes, Phrase(16), "B4:1 D5:1 F#5:1 A5:1 C#5:2 A4:2 B4:1 G4:1 E4:2 C#5:2 A#4:2", 68, 1.5, 1,
                 0.45);
  // Fades in from black and out to black again.
  s.Ramp(b.halo, kControlExpression, Phrase(15), Phrase(15) + 4, 60, 127);
  s.Ramp(b.halo, kControlExpression, Phrase(16) + 12, Phrase(17) - 0.25, 127, 50);
  s.Control(b.halo, Phrase(17), kControlExpression, 127);
}

// --- Scene 5: stair hall ------------------------------------------------------------------------
constexpr Harmony kStairs[4][4] = {
    {{"B1", "F#3 B3 D4"}, {"A1", "F#3 B3 D4"}, {"G1", "F#3 B3 D4"}, {"F#1", "F#3 A#3 C#4"}},  // Bm, Bm/A, Gmaj7, F#
    {{"B1", "F#3 B3 D4"}, {"A1", "F#3 A3 D4"}, {"G1", "G3 B3 D4"}, {"F#1", "E3 A#3 C#4"}},   // Bm, D/A, G, F#7
    {{"G1", "G3 B3 D4"}, {"A1", "A3 C#4 E4"}, {"F#1", "A3 C#4 F#4"}, {"B1", "B3 D4 F#4"}},   // G, A, F#m, Bm
    {{"G1", "G3 B3 D4"}, {"A1", "A3 C#4 E4"}, {"D2", "A3 D4 F#4"}, {"D2", "A3 D4 F#4"}},     // G, A, D, D
};

void StairHall(MusicScore& s, const Band& b) {
  s.Program(b.choir, Phrase(17), 0, 52);
  const char* roots[4] = {"B1", "B1", "G1", "G1"};
  for (int i = 0; i < 4; ++i) {
    const int p = 17 + i;
    const std::span<const Harmony> bars(kStairs[i], 4);
    // Every unit the picture freezes and dissolves: the strongest accents of the track.
    PhraseAccent(s, b, p, roots[i], 0.9);
    s.Note(b.orchestra, Phrase(p), 2, kConcertBassDrum, 112);
    HoldChords(s, b.strings, Phrase(p), bars, 66);
    HoldChords(s, b.horn, Phrase(p), bars, i < 3 ? 58 : 70);
    if (i >= 2) HoldChords(s, b.choir, Phrase(p), bars, 70);
    BreakChords(s, b.bass, Phrase(p), bars, 0.5, "BBBBBBBB", 74);
    BreakChords(s, b.timpani, Phrase(p), bars, 1, "B", 70);
    BreakChords(s, b.harp, Phrase(p), bars, 0.5, "0123", 54, 1, 1);
    // A snare roll leads into the next unit, stopping short so the accent lands clean.
    if (i < 3) Roll(s, b.orchestra, kConcertSnare, Phrase(p + 1) - 2, Phrase(p + 1) - 0.25, 0.125, 30, 80);
  }
  s.Melody(b.horn, Phrase(18), "B3:2 C#4:1 D4:1 F#4:3 E4:1 D4:2 B3:2 C#4:2 A#3:2", 96);
  s.Melody(b.strings, Phrase(19), "D5:2 E5:1 F#5:1 E5:3 C#5:1 C#5:2 A4:1 C#5:1 D5:2 F#5:2", 92);
  // The door opens onto D major, and the picture goes out in a glow.
  s.Melody(b.strings, Phrase(20), "G5:2 F#5:1 E5:1 E5:2 A5:2 F#5:4 r:4", 96);
  for (int channel : {b.strings, b.horn, b.choir, b.bass, b.harp})
    s.Ramp(channel, kControlExpression, Phrase(20) + 10, Phrase(21) - 0.25, 127, 40);
  for (int channel : {b.strings, b.horn, b.choir, b.bass, b.harp})
    s.Control(channel, Phrase(21), kControlExpression, 127);
}

// --- Scene 6: underground gate ------------------------------------------------------------------
constexpr Harmony kGateWalk[4] = {  // Bm, C/B, Bm, C/B: a Phrygian shadow over the pedal
    {"B1", "F#3 B3 D4"}, {"B1", "G3 C4 E4"}, {"B1", "F#3 B3 D4"}, {"B1", "G3 C4 E4"}};
constexpr Harmony kGateLamp[4] = {  // G, Em, C, F#
    {"G1", "G3 B3 D4"}, {"E2", "G3 B3 E4"}, {"C2", "G3 C4 E4"}, {"F#1", "F#3 A#3 C#4"}};
constexpr Harmony kGateRun[4] = {  // Bm, G, Em, F#7
    {"B1", "F#3 B3 D4"}, {"G1", "G3 B3 D4"}, {"E2", "G3 B3 E4"}, {"F#1", "E3 A#3 C#4"}};

void UndergroundGate(MusicScore& s, const Band& b) {
  s.Program(b.choir, Phrase(21), 0, 53);  // oohs, darker
  const std::span<const Harmony> phrases[3] = {kGateWalk, kGateLamp, kGateRun};
  const char* roots[3] = {"B1", "G1", "B1"};
  for (int i = 0; i < 3; ++i) {
    const int p = 21 + i;
    PhraseAccent(s, b, p, roots[i], 0.6 + 0.1 * i);
    HoldChords(s, b.choir, Phrase(p), phrases[i], 64);
    HoldChords(s, b.strings, Phrase(p), phrases[i], 54);
    HoldBass(s, b.bass, Phrase(p), phrases[i], 80);
    HoldBass(s, b.halo, Phrase(p), phrases[i], 60, 1);
    // A heartbeat on the bass drum.
    for (int bar = 0; bar < 4; ++bar)
      s.Steps(b.orchestra, Phrase(p) + bar * kBeatsPerBar, 0.25, "..o.x...........", kConcertBassDrum, 0.7);
  }
  // The lamp swings to and fro above the first stretch.
  for (int bar = 0; bar < 8; ++bar) s.Melody(b.harp, Phrase(21) + bar * kBeatsPerBar, "B3:2 F#3:2", 56);
  // The run along the floor, then the plunge through the gate: everything swells into the last
  // accent, stopping an eighth short of it.
  BreakChords(s, b.pizz, Phrase(23), std::span(kGateRun).subspan(0, 2), 0.5, "B0B1B0B2", 80);
  Roll(s, b.timpani, KeyOfName("F#2"), Phrase(23) + 8, Phrase(24) - 0.5, 0.125, 40, 120);
  s.Melody(b.strings, Phrase(23) + 8,
           "B3:.5 C#4:.5 D4:.5 E4:.5 F#4:.5 G4:.5 A#4:.5 B4:.5 C#5:.5 D5:.5 E5:.5 F#5:.5 G5:.5 A#5:.5 B5:.5",
           100);

  // Phrase 24: the final chord, B with no third, ringing out past the end of the scene.
  const double end = Phrase(24);
  s.Note(b.orchestra, end, 8, kConcertCymbal, 122);
  s.Note(b.orchestra, end, 2, kSplash, 120);
  s.Note(b.orchestra, end, 4, kConcertBassDrum, 122);
  s.Note(b.timpani, end, 8, KeyOfName("B1"), 122);
  s.Chord(b.piano, end, 10, "B0 B1 F#2", 116);
  s.Chord(b.strings, end, 10, "B2 F#3 B3 F#4 B4", 104);
  s.Chord(b.horn, end, 8, "B2 F#3 B3", 100);
  s.Chord(b.choir, end, 10, "B3 F#4 B4", 86);
  s.Note(b.bass, end, 10, KeyOfName("B1"), 100);
  s.Note(b.harp, end, 6, KeyOfName("B4"), 100);
  for (int channel : {b.strings, b.horn, b.choir, b.bass})
    s.Ramp(channel, kControlExpression, end + 2, end + 10, 127, 0);
}
}  // namespace

MusicScore ComposeCalmTrack() {
  MusicScore s(9.125 / kPhraseBeats);
  const Band band = HireBand(s);
  Meadow(s, band);
  Colonnade(s, band);
  Entrance(s, band);
  MirrorHall(s, band);
  StairHall(s, band);
  UndergroundGate(s, band);
  return s;
}
