// The colonnade scene's placements and its state, for its tests and the data checks. The scene's
// Setup, Render, Teardown and ResetFlags are declared with the others in scenes/scenes.h.
#pragma once
#include <cstdint>

#include "base/vec3.h"

namespace ColonnadeScene {

// ---- Where things stand ----------------------------------------------------------------------
// Two rows of Column01 at x = ±1.25, one column at z = k + 0.5 for k = −1 … 7, and two more across
// the far end at z = 7, x = −0.5 and 0.5. Their bases stand at y = −0.5 (the mesh is centred).
constexpr double ColumnRowX = 1.25;
constexpr int FirstColumn = -1, LastColumn = 7;
constexpr double EndColumnX = -0.5, EndColumnZ = 7, EndColumnGap = 1;
// Grid01 stretched into the terrace below the avenue, its grass repeating four times as often.
constexpr double TerraceY = -1.25, TerraceZ = 4;
constexpr double TerraceScaleXZ = 8, TerraceScaleY = 4;
constexpr double GrassRepeat = 4;
// The walk along the avenue's axis: at this height, from z = −4 at T, 5 units per T.
constexpr double WalkEyeY = -0.125;
constexpr double WalkStartZ = -4;
// The sun from the eye: 10 across, 3 up, 20 ahead.
constexpr double SunAcross = 10, SunAhead = 20, SunY = 3;
constexpr Vec3 SunFromEye{SunAcross, SunY, SunAhead};
// Test points that dim the sun: (1, e) for e = −1 … 7, beside the right-hand column row.
constexpr double SightPointX = 1;
constexpr int FirstSightPoint = -1, LastSightPoint = 7;
constexpr double SightRadius = 0.1;

// ---- State ----------------------------------------------------------------------------------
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
