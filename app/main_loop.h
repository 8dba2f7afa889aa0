// The main loop: owns time and plays the fixed show after the setup dialog: mode switch, warm-up,
// the segments of the show (the nine timeline rows, the montage, the fade, the end screen) and
// the shutdown.
//
// Every segment runs frames of the same shape: one message, read the clock, draw, swap; it
// repeats while t < duration, so the frame on which t first reaches the duration is still shown.
#pragma once

struct ShowSegment;
class FrameHistory;

// The trail of row 8 (8 slots), alive from its making to the normal end.
extern FrameHistory* MainFrameHistory;
// Makes the trail unless it exists: in the preparation's warm-up, or else after the mode switch.
void MakeMainFrameHistory();

// Plays everything after "Let's go!" and returns at the normal end (exit code 0 follows).
void PlayShow();
// Plays one segment as PlayShow does: entered, its frames on the host's clock until the first one
// whose time reaches its duration, left.
void PlaySegment(const ShowSegment& segment);

// The one way into a segment, for the show, the capture tool and the tests alike: puts in force
// what the segment's frames assume and runs the set-up that precedes its clock.
//   rows: T (9.125, from row 7 on 5.625), InMainRun set, the whole window as the scene rectangle,
//         row 8's trail; row 7 first stops the first music; the scene's Setup; row 7 then starts
//         the second music.
//   montage tiles: T = 5.625, InMainRun cleared, the half-size rectangle; the replayed scene's
//         Setup.
//   fade: the montage's settings, the whole window as viewport, the last picture frozen.
//   end screen: the montage's settings.
// Then the host hears that the segment started (the capture log).
void EnterSegment(const ShowSegment& segment);
// What EnterSegment does without the music and the host's notice, and without creating the
// trail: the segment's settings and its scene's Setup. For drawing a segment's frames out of the
// show's sight (the renderer's warm-up).
void PutSegmentInForce(const ShowSegment& segment);
// The segment's length in seconds, with the T that EnterSegment put in force.
double SegmentDuration(const ShowSegment& segment);
// One frame of the segment at its time t, as the loop draws it (without the message and the swap).
void DrawSegmentFrame(const ShowSegment& segment, double t);
// Runs what follows the segment's last frame: the scene's Teardown for rows and montage tiles.
void LeaveSegment(const ShowSegment& segment);

// The frames of each kind, which DrawSegmentFrame dispatches to.
// Row numbers are 1 … 9; montage tile k = 0 replays scene 9, k = 8 scene 1.
void DrawTimelineFrame(int row, double t);   // Render(t) plus the row's own overlays
void DrawMontageFrame(int k, double l);      // the tile, its dissolve and the first tile's fade-in
void DrawFadeFrame(double k);                // the frozen last montage picture darkening
void DrawEndScreenFrame(double l);           // the logo with its glow ramp
