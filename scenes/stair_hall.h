// The stair hall's placements and its camera, for its tests, the data checks and the forge. The
// scene's Setup, Render, Teardown and ResetFlags are declared with the others in scenes/scenes.h.
#pragma once
#include "base/cull_camera.h"

namespace StairHallScene {

// ---- Where things stand ----------------------------------------------------------------------
// A 16 × 16 hall (walls at ±8, floor 0, ceiling 4) with four-fold symmetry about the y axis. Each
// side is drawn in its own frame, turned by 90° × k about +y; in the frame of side 0 the doorway is
// the opening x ∈ [−1, 1], y ∈ [2, 4] in the front wall z = 8, and its flight climbs along +z.
constexpr double HallHalfSize = 8;
constexpr double HallHeight = 4;  // the ceiling: the doorways' and the centre columns' tops
constexpr double DoorwayHalfWidth = 1, DoorwayBottom = 2, DoorwayHeight = 2;
constexpr double FrontWallZ = 8;
// The door leaves stand just in front of the doorway; each is 1 wide, 2 high and 0.1 thick, hinged
// at x = ±1, and opens 20° a second.
constexpr double DoorPlaneZ = 7.95;
constexpr double LeafWidth = 1, LeafHeight = 2, LeafThickness = 0.1;
constexpr double DoorDegreesPerSecond = 20;
// The handrails: Cylinder01 turned to the flight's slope (rise 1 over run 2) about +x, then moved
// along the turned axes to x = ±1.8 and 4.5 up the slope, stretched to 0.75 of its length.
constexpr double FlightSlopeDegrees = 63.435;
constexpr double RailX = 1.8, RailAlongSlope = 4.5, RailStretch = 0.75;
// Posts on the treads at x = ±1.8: for p = 2, 6, 10, 14 at (0.5 + 0.125 p, 2 + 0.25 p).
constexpr double PostX = 1.8;
constexpr int FirstPost = 2, LastPost = 14, PostStep = 4;
constexpr double PostY(int p) { return 0.5 + 0.125 * p; }
constexpr double PostZ(int p) { return 2 + 0.25 * p; }
// Wall columns: Column01 doubled, at x = 8 − q for q = 2, 4, … 14 except 8 (x = ±2, ±4, ±6; the
// door's place stays free), centred at y = 3 on the gallery in front of each wall, z = 7.5.
constexpr int FirstWallColumn = 2, LastWallColumn = 14, DoorColumn = 8;
constexpr double WallColumnY = 3, WallColumnZ = 7.5, WallColumnScale = 2;
constexpr double WallColumnX(int q) { return HallHalfSize - q; }
// Centre columns: Column00 doubled, centred at y = 2, one at the middle and four on a ring of
// radius 6 at 45°, 135°, 225° and 315°.
constexpr double CentreColumnY = 2, CentreColumnScale = 2, CentreRingRadius = 6;

// ---- The camera ------------------------------------------------------------------------------
// Before 2.01 T the camera wanders; then (a cut, hidden by the beat's dissolve) it walks a
// parabola in the horizontal plane, x = 2 − u²/32 with u = t − 2 T − 8, to the front door, and from
// 2 T + 16 on straight through the doorway.
constexpr double CutUnits = 2.01;
constexpr double ApproachEyeY = 3;
constexpr double ApproachOffset = 8;    // u = t − 2 T − 8: the eye's z
constexpr double SwingStart = 13;       // from 2 T + 13 the gaze swings back to straight ahead
constexpr double ThroughStart = 16;     // from 2 T + 16 the eye walks the axis (z = 8 there)
constexpr double DoorOpensAt = 10;      // the front door opens from 2 T + 10

// The eye and the (unnormalised) view direction at scene time t, with the current TimeUnit.
CullCameraRecord CameraAt(double t);
// How long side k's door (0: the front) has been opening at scene time t: t − 2 T − 10 for the
// front door once t > 2 T + 10, else 0. DrawDoorPair turns it into 20° a second.
double DoorOpening(int side, double t);

// Draws both door leaves opened by 20 × s degrees about their hinges, in the current model-view
// frame, whose origin is the middle of the door's bottom edge.
void DrawDoorPair(double s);

}  // namespace StairHallScene
