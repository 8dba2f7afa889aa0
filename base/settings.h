// The show's global settings: chosen mode, time unit, brightness, the main-run flag and the
// rectangle the current scene draws into. One instance for the whole run; every Part reads it.
#pragma once
#include <cstdint>

extern double ScreenWidth;     // width of the display mode and window in pixels (800)
extern double ScreenHeight;    // height of the display mode and window in pixels (600)
extern int32_t RefreshRate;    // requested display frequency in Hz (75)
extern double TimeUnit;        // T in seconds: 9.125, then 5.625 from scene 7 on
extern double Brightness;      // multiplier of the screen effects: 1 unchanged, 0 black
extern uint8_t InMainRun;      // set while the main timeline plays, cleared for the montage
extern double ViewportX;       // left edge of the scene's rectangle, window pixels
extern double ViewportY;       // bottom edge of that rectangle
extern double ViewportWidth;   // its width
extern double ViewportHeight;  // its height

// Puts every setting back to its start value (tests and the capture tool run the show twice).
void ResetSettings();
