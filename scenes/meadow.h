// The meadow scene's placements, its one-shot flag and its camera path, for its tests, the data
// checks and the replay. The scene's Setup, Render, Teardown and ResetFlags are declared with the
// others in scenes/scenes.h.
#pragma once
#include <cstdint>

namespace MeadowScene {

// ---- Where things stand ----------------------------------------------------------------------
// Two rings of Mountain00 around the camera, their bases at y = −2, each hill scaled 2 across.
constexpr double HillFloor = -2;
constexpr double HillSpread = 2;
constexpr int InnerHillCount = 16;     // scattered by the squared index, 2/3 … 4/3 of the mesh high
constexpr double InnerRingRadius = 18;
constexpr int OuterHillCount = 32;     // evenly spaced, 0.75 … 1.08 of the mesh high
constexpr double OuterRingRadius = 24;
// Grid01, the ground after the cut, stands 2.5 view directions ahead of the eye.
constexpr double GroundAhead = 2.5;
// The camera above the origin: high before the cut, just above the ground after it.
constexpr double HighEyeHeight = 4.55;
constexpr double LowEyeHeight = 0.55;
// The sun in world space: tested at (0, 5, 20); drawn higher, at (0, 10, 20), while the camera is
// high, so it stays above the horizon in both views.
constexpr double SunTestY = 5, SunZ = 20;
constexpr double HighSunY = 10, LowSunY = 5;

// ---- State ----------------------------------------------------------------------------------
// Set until the first frame of the final capture window has frozen the last picture; never set
// again, so the first run captures a fresh picture even if the latch was left set before.
extern uint8_t OutroCaptureArmed;

// The ground's scroll offsets at scene time t: zero before 2 T, then a sideways sway and a forward
// walk that ease out to a stop after 3.5 T.
double Sway(double t);
double Walk(double t);

}  // namespace MeadowScene
