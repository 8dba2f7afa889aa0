// The main loop: owns time and plays the fixed show after the setup dialog: mode switch, warm-up,
// the nine rows of the timeline, the montage, the fade, the end screen and the shutdown.
//
// Every segment runs frames of the same shape: one message, read the clock, draw, swap; it
// repeats while t < duration, so the frame on which t first reaches the duration is still shown.
#pragma once

class FrameHistory;

// The trail of row 8 (8 slots), alive from after the mode switch to the normal end.
extern FrameHistory* MainFrameHistory;

// Plays everything after "Let's go!" and returns at the normal end (exit code 0 follows).
void PlayShow();

// One frame of each kind, as the loop draws it (the capture tool draws single frames with them).
// Row numbers are 1 … 9; montage segment k = 0 replays scene 9, k = 8 scene 1.
void DrawTimelineFrame(int row, double t);   // Render(t) plus the row's own overlays
void DrawMontageFrame(int k, double l);      // the tile, its dissolve and the first tile's fade-in
void DrawFadeFrame(double k);                // the frozen last montage picture darkening
void DrawEndScreenFrame(double l);           // the logo with its glow ramp

// Puts the montage's settings in force (InMainRun cleared, half-size viewport, T = 5.625).
void BeginMontageSettings();
