// The mirror hall and the stair hall.
//
// Mirror hall: floor y = 0, ceiling y = 1, columns at x = ±1 on every whole z from −15 to 16; the
// eye sways two units to either side, so the walls stand at x = ±3. The hall runs from just behind
// the eye's start (z = −16) to an end wall at z = 16 split between the two wall meshes, which the
// floor and ceiling mirror like the rest.
//
// Stair hall: 16 × 16, floor y = 0, ceiling y = 4 (the centre columns reach it). On each side a
// flight climbs from z = 2 to a gallery 2 high along the wall at z = 8, where the doors (x ∈
// [−1, 1], y ∈ [2, 4]) and six wall columns (x = ±2, ±4, ±6, z = 7.5, y from 2 to 4) stand. The
// stair meshes hold one side's flight and gallery and are drawn four times turned a quarter; each
// gallery runs from one corner (x = −8) to where the next side's begins (x = 6), so the four meet
// round the hall without overlapping. The galleries are 2 deep: the wandering camera, which swings
// out to x = ±6 and down to y = 2 at times, never passes over one.
#include "scenes/stair_hall.h"
#include "tools/forge/meshes/generators.h"
#include "tools/forge/meshes/shapes.h"

namespace {

// ---- Mirror hall ----
constexpr double kHallHalfWidth = 3, kHallHeight = 1;
constexpr double kHallStart = -17, kHallEnd = 16;
constexpr double kHallCell = 0.5;
// HallFlor00's squares and HallRoof00's coffers come two to a tile, HallWalls00's panels two
// across and one high: one repeat per two units lines them all up with the columns.
constexpr double kHallRepeat = 0.5;

MeshBuilder HallWall(int side) {
  MeshBuilder mesh;
  const int facing = -side;
  AddWallX(mesh, side * kHallHalfWidth, kHallStart, kHallEnd, 0, kHallHeight, facing, kHallCell,
           {.sAxis = {0, 0, -facing * kHallRepeat}, .tAxis = {0, 1, 0}});
  // This side's half of the end wall.
  const double x0 = side < 0 ? -kHallHalfWidth : 0, x1 = side < 0 ? 0 : kHallHalfWidth;
  AddWallZ(mesh, kHallEnd, x0, x1, 0, kHallHeight, -1, kHallCell, {.sAxis = {-kHallRepeat, 0, 0}, .tAxis = {0, 1, 0}});
  return mesh;
}

// ---- Stair hall ----
// Where the scene stands its walls, doorways and ceiling.
constexpr double kLargeHalf = StairHallScene::HallHalfSize, kLargeHeight = StairHallScene::HallHeight;
constexpr double kDoorHalfWidth = StairHallScene::DoorwayHalfWidth, kDoorBottom = StairHallScene::DoorwayBottom;
constexpr double kLargeCell = 1;
// Posts stand on the tread centres (z = 2.5, 3.5, 4.5, 5.5 at y = z/2 − 1): risers half a run past.
constexpr StairFlight kFlight = {.halfWidth = 2, .zFirstRiser = 2.125, .run = 0.25, .rise = 0.125, .steps = 16};
constexpr double kGalleryFront = 6;  // the flight's top tread runs on from its last riser (5.875)
constexpr double kGalleryY = 2;
// Ashlar and flagstones at one repeat per two units (courses a third of a unit); boards at one.
constexpr double kStoneRepeat = 0.5, kBoardRepeat = 1;

PlanarMap Stone(Vec3 normal) { return SurfaceMap(normal, kStoneRepeat); }

}  // namespace

MeshBuilder MakeHallFlor00() {
  MeshBuilder mesh;
  AddFloorY(mesh, 0, -kHallHalfWidth, kHallHalfWidth, kHallStart, kHallEnd, +1, kHallCell,
            SurfaceMap({0, 1, 0}, kHallRepeat));
  return mesh;
}

MeshBuilder MakeHallRoof00() {
  MeshBuilder mesh;
  AddFloorY(mesh, kHallHeight, -kHallHalfWidth, kHallHalfWidth, kHallStart, kHallEnd, -1, kHallCell,
            SurfaceMap({0, -1, 0}, kHallRepeat));
  return mesh;
}

MeshBuilder MakeHallLWalls00() { return HallWall(-1); }
MeshBuilder MakeHallRWalls00() { return HallWall(+1); }

MeshBuilder MakeLargeFlor00() {
  MeshBuilder mesh;
  AddFloorY(mesh, 0, -kLargeHalf, kLargeHalf, -kLargeHalf, kLargeHalf, +1, kLargeCell, Stone({0, 1, 0}));
  return mesh;
}

MeshBuilder MakeLargeRoof00() {
  MeshBuilder mesh;
  AddFloorY(mesh, kLargeHeight, -kLargeHalf, kLargeHalf, -kLargeHalf, kLargeHalf, -1, kLargeCell, Stone({0, -1, 0}));
  return mesh;
}

// The front wall, with the doorway the camera leaves through left open.
MeshBuilder MakeLargeFWalls00() {
  MeshBuilder mesh;
  const PlanarMap map = Stone({0, 0, -1});
  AddWallZ(mesh, kLargeHalf, -kLargeHalf, -kDoorHalfWidth, 0, kLargeHeight, -1, kLargeCell, map);
  AddWallZ(mesh, kLargeHalf, kDoorHalfWidth, kLargeHalf, 0, kLargeHeight, -1, kLargeCell, map);
  AddWallZ(mesh, kLargeHalf, -kDoorHalfWidth, kDoorHalfWidth, 0, kDoorBottom, -1, kLargeCell, map);
  return mesh;
}

MeshBuilder MakeLargeBWalls00() {
  MeshBuilder mesh;
  AddWallZ(mesh, -kLargeHalf, -kLargeHalf, kLargeHalf, 0, kLargeHeight, +1, kLargeCell, Stone({0, 0, 1}));
  return mesh;
}

MeshBuilder MakeLargeLWalls00() {
  MeshBuilder mesh;
  AddWallX(mesh, -kLargeHalf, -kLargeHalf, kLargeHalf, 0, kLargeHeight, +1, kLargeCell, Stone({1, 0, 0}));
  return mesh;
}

MeshBuilder MakeLargeRWalls00() {
  MeshBuilder mesh;
  AddWallX(mesh, kLargeHalf, -kLargeHalf, kLargeHalf, 0, kLargeHeight, -1, kLargeCell, Stone({-1, 0, 0}));
  return mesh;
}

// Treads, the top tread up to the gallery, and the gallery's floor.
MeshBuilder MakeLargeDStairs00() {
  MeshBuilder mesh;
  AddStairTreads(mesh, kFlight, kBoardRepeat);
  const PlanarMap boards = {
      .sAxis = {0, 0, kBoardRepeat}, .tAxis = {kBoardRepeat, 0, 0}, .sOffset = -kFlight.zFirstRiser * kBoardRepeat};
  AddFloorY(mesh, kGalleryY, -kFlight.halfWidth, kFlight.halfWidth, kFlight.LandingZ(), kGalleryFront, +1,
            kLargeCell, boards);
  AddFloorY(mesh, kGalleryY, -kLargeHalf, kGalleryFront, kGalleryFront, kLargeHalf, +1, kLargeCell, boards);
  return mesh;
}

// Risers and the gallery's front on either side of the flight (past x = ±6 the front would lie
// inside the next side's gallery).
MeshBuilder MakeLargeFStairs00() {
  MeshBuilder mesh;
  AddStairRisers(mesh, kFlight, kBoardRepeat);
  const PlanarMap map = SurfaceMap({0, 0, -1}, kBoardRepeat);
  AddWallZ(mesh, kGalleryFront, -kGalleryFront, -kFlight.halfWidth, 0, kGalleryY, -1, kLargeCell, map);
  AddWallZ(mesh, kGalleryFront, kFlight.halfWidth, kGalleryFront, 0, kGalleryY, -1, kLargeCell, map);
  return mesh;
}

namespace {
// A flight's side, up to the gallery's front. The scene turns its texture a quarter, so
// (s, t) = (y, z) reads as boards running along the slope.
MeshBuilder FlightSide(int side) {
  const PlanarMap map = {.sAxis = {0, kBoardRepeat, 0}, .tAxis = {0, 0, kBoardRepeat}};
  MeshBuilder mesh;
  AddStairSide(mesh, kFlight, side, map);
  AddWallX(mesh, side * kFlight.halfWidth, kFlight.LandingZ(), kGalleryFront, 0, kGalleryY, side, kLargeCell, map);
  return mesh;
}
}  // namespace

MeshBuilder MakeLargeLStairs00() { return FlightSide(+1); }
MeshBuilder MakeLargeRStairs00() { return FlightSide(-1); }

MeshBuilder MakeLargeDStairs01() {
  MeshBuilder mesh;
  AddStairTreads(mesh, kFlight, kBoardRepeat);
  return mesh;
}

MeshBuilder MakeLargeFStairs01() {
  MeshBuilder mesh;
  AddStairRisers(mesh, kFlight, kBoardRepeat);
  return mesh;
}
