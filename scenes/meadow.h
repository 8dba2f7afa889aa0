// The meadow scene's own state and camera path, for its tests and its replay. The scene's
// Setup, Render and Teardown are declared with the others in scenes/scenes.h.
#pragma once
#include <cstdint>

namespace MeadowScene {

// Set until the first frame of the final capture window has frozen the last picture; never set
// again, so the first run captures a fresh picture even if the latch was left set before.
extern uint8_t OutroCaptureArmed;

// The ground's scroll offsets at scene time t: zero before 2 T, then a sideways sway and a forward
// walk that ease out to a stop after 3.5 T.
double Sway(double t);
double Walk(double t);

}  // namespace MeadowScene
