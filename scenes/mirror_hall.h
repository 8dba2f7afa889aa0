// The mirror hall's placements and its camera, for its tests and the data checks. The scene's
// Setup, Render and ResetFlags are declared with the others in scenes/scenes.h; its Teardown is
// GalleryTeardown, shared with the entrance.
#pragma once

namespace MirrorHallScene {

// ---- Where things stand ----------------------------------------------------------------------
// The polished floor is the plane y = 0, the ceiling y = 1; both mirror the hall. The mirror
// masks are squares of ±16 in those planes.
constexpr double FloorY = 0, CeilingY = 1;
constexpr double MaskHalfSize = 16;
// Two rows of Column01 (height 1, centred at y = 0.5: floor to ceiling) at x = ±1, one column at
// every whole z from −15 to 16 (c = 16 − i for i = 0 … 31); only those less than 16 units ahead
// of the eye are drawn.
constexpr double ColumnRowX = 1, ColumnY = 0.5;
constexpr int LastColumnZ = 16, ColumnCount = 32;
constexpr double ColumnReach = 16;

// ---- Camera ---------------------------------------------------------------------------------
// The eye at height 0.5 drifts forward 0.25 units per second from z = −16, swaying 2 units to
// either side (x = 2 sin(t/4)).
constexpr double EyeY = 0.5, EyeStartZ = -16, EyeSway = 2;

struct Camera {
  double eyeX, eyeY, eyeZ;
  double directionX, directionY, directionZ;  // tiny: only its direction matters
  double upX, upY, upZ;
};
// The camera at scene time t: the gaze turned toward the hall's axis, a gentle roll.
Camera CameraAt(double t);

}  // namespace MirrorHallScene
