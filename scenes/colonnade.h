// The colonnade scene's own state, for its tests. The scene's Setup, Render and Teardown are
// declared with the others in scenes/scenes.h.
#pragma once
#include <cstdint>

namespace ColonnadeScene {

// How much of the sun is clear of the right-hand columns, 0 … 1; written every frame by
// UpdateSunVisibility, read by the sun flare. Persists for the whole run.
extern double SunVisibility;
// Set until the first frame of the cut window has reset the capture latch; never set again.
extern uint8_t CutCaptureArmed;

// Sets SunVisibility from CullCamera's eye and a target point (ax, az) in the ground plane: the
// sight line from the eye toward the target dims the sun when it passes within 0.1 of one of the
// test points (1, e), e = −1 … 7, between eye and target.
void UpdateSunVisibility(double ax, double az);

}  // namespace ColonnadeScene
