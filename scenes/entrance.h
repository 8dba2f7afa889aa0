// The entrance scene's placements and its camera path, for its tests and the data checks. The
// scene's Setup, Render and ResetFlags are declared with the others in scenes/scenes.h; its
// Teardown is GalleryTeardown, shared with the mirror hall.
#pragma once

namespace EntranceScene {

// ---- Where things stand ----------------------------------------------------------------------
// The gallery runs along +z. Every doorway is 2 wide (x from −1 to 1) and 2 high; a door pair's
// leaves are 1 × 2 × 0.1, hinged at x = ±1, standing in the doorway's plane and swinging toward
// the eye.
constexpr double DoorwayHalfWidth = 1, DoorwayHeight = 2;
constexpr double DoorThickness = 0.1;
// Entrance doors in the plane z = −23.2, bottom edge on the floor (drawn only during the first T).
constexpr double EntranceDoorZ = -23.2;
// Framed pictures on both walls at x = ±1.85, y = 1.3, z = −20, −14, −8, the picture quad
// (±1 square) scaled to 1.4 × 1 and turned to face the gallery's axis; each is dropped once the
// eye is 2 units past it.
constexpr double PictureX = 1.85, PictureY = 1.3;
constexpr double FirstPictureZ = -20, PictureSpacing = 6;
constexpr int PictureCount = 3;
constexpr double PictureScaleX = 0.7, PictureScaleY = 0.5, PictureScaleZ = 0.7;
constexpr double PictureKeptBehind = 2;
// Gallery columns: Column01 doubled, centred at y = 1 (floor to roof), x = ±1.5, z = −23, −17,
// −11, −5; a pair is dropped as soon as the eye reaches its z.
constexpr double GalleryColumnX = 1.5, GalleryColumnY = 1, GalleryColumnScale = 2;
constexpr double FirstGalleryColumnZ = -23, GalleryColumnSpacing = 6;
constexpr int GalleryColumnCount = 4;
// The lower wall closes the gallery (x from −1.9 to 1.9, y from 0 to 2) in the plane z = −2, its
// doorway on the floor; its doors stand there.
constexpr double LowerWallZ = -2, LowerWallHalfWidth = 1.9, LowerWallHeight = 2;
// The upper wall: plane z = 6.125, x from −4 to 4, y from 2.125 to 6, its doorway from y = 2 (the
// landing) to 4; its doors stand on the landing.
constexpr double UpperWallZ = 6.125, UpperWallHalfWidth = 4;
constexpr double UpperWallFoot = 2.125, UpperWallTop = 6;
constexpr double UpperDoorwayBottom = 2;
// The two tall columns on the landing: Column00 scaled (2, 1.9375, 2) at (−3.25, 4.0625, 5.25),
// the second 3.25 further along x in the scaled frame (6.5 in the world).
constexpr double TallColumnX = -3.25, TallColumnY = 4.0625, TallColumnZ = 5.25;
constexpr double TallColumnScaleXZ = 2, TallColumnScaleY = 1.9375;
constexpr double TallColumnStep = 3.25;
// The stairs climb 1 over 2 from z = 0; balusters (Cylinder00, unscaled) at x = ±1.9 for
// r = 0, 4, 8, 12, 16: centre y = 0.5 + r/8, z = r/4.
constexpr double BalusterX = 1.9;
constexpr int LastBalusterStep = 16, BalusterStepGap = 4;
constexpr double BalusterY(int r) { return 0.5 + r / 8.0; }
constexpr double BalusterZ(int r) { return r / 4.0; }
// Handrails (Cylinder01 along +y): turned 63.435° about +x onto the stair's slope, then moved by
// (±1.9, 3, −0.9) in that turned frame.
constexpr double StairSlopeDegrees = 63.435;
constexpr double RailX = 1.9, RailY = 3, RailZ = -0.9;

// ---- Camera path ----------------------------------------------------------------------------
// The eye walks the gallery's axis from z = −25, starting gently, at 0.5 units per second from
// t = 4 s; it climbs the stairs between 50 s and 58 s from height 1 to 3.
constexpr double WalkStartZ = -25;
double EntranceHeight(double t);
double EyeZ(double t);

}  // namespace EntranceScene
