// The entrance: a stone gallery 3.8 wide and 2 high from the entrance doors (z = −23.2) to the
// wall with the lower doors (z = −2), then a hall 8 wide and 6 high whose stair climbs 16 steps
// of 0.125 × 0.25 from z = 0.125 to a landing at y = 2 that reaches the upper wall (z = 6.125),
// and behind the upper doors a passage the walk ends in, long enough that its far end stays a
// small dim square in the lamp's fall-off rather than a lit wall just ahead.
//
// The scene draws the two walls with doorways itself (z = −2 and, above y = 2.125, z = 6.125),
// places balusters at x = ±1.9, z = 0, 1, 2, 3, 4 with their feet at y = z/2, the rails over
// their tops, the tall columns on the landing at x = ±3.25, z = 5.25, and the gallery's columns
// at x = ±1.5 from floor to roof (scenes/entrance.h). Everything here fits around those.
#include <utility>

#include "scenes/entrance.h"
#include "tools/forge/meshes/generators.h"
#include "tools/forge/meshes/shapes.h"

namespace {

using namespace EntranceScene;
constexpr double kGalleryHalfWidth = LowerWallHalfWidth, kGalleryHeight = LowerWallHeight;
constexpr double kEntranceZ = EntranceDoorZ, kLowerWallZ = LowerWallZ;
constexpr double kHallHalfWidth = UpperWallHalfWidth, kHallHeight = UpperWallTop;
constexpr double kUpperWallZ = UpperWallZ;
constexpr double kLandingY = UpperDoorwayBottom;
constexpr double kUpperWallFoot = UpperWallFoot;  // where the scene's upper wall quad begins
constexpr double kDoorHalfWidth = DoorwayHalfWidth;
constexpr double kPassageEndZ = 40, kPassageTop = UpperDoorwayBottom + DoorwayHeight;
constexpr double kFacadeHalfWidth = 3, kFacadeTop = 3;
// The entrance wall is 0.2 thick in front of the doors' plane, so the first pair of gallery
// columns (z = −23, 0.3 round their plinths) stands against its inner side, not through it.
constexpr double kFacadeZ = -23.4;

// Balusters stand on the tread centres: risers sit half a run past each baluster.
constexpr StairFlight kFlight = {.halfWidth = 2, .zFirstRiser = 0.125, .run = 0.25, .rise = 0.125, .steps = 16};

// Stone01 (ashlar) at one repeat a unit, as the scene's own doorway walls; Stone00 (flagstones)
// at one repeat per two units; Ground00 (boards a quarter unit wide) at one a unit.
constexpr double kWallRepeat = 1, kFlagRepeat = 0.5, kBoardRepeat = 1;
constexpr double kCell = 0.5;  // lamp-lit from the eye, close by

PlanarMap Wall(Vec3 normal) { return SurfaceMap(normal, kWallRepeat); }
PlanarMap Flags(Vec3 normal) { return SurfaceMap(normal, kFlagRepeat); }

// One side's walls, facing +x for side −1 (the wall at negative x) and −x for side +1.
MeshBuilder SideWalls(int side) {
  MeshBuilder mesh;
  const int facing = -side;
  const PlanarMap map = Wall({double(facing), 0, 0});
  AddWallX(mesh, side * kGalleryHalfWidth, kEntranceZ, kLowerWallZ, 0, kGalleryHeight, facing, kCell, map);
  AddWallX(mesh, side * kHallHalfWidth, kLowerWallZ, kUpperWallZ, 0, kHallHeight, facing, kCell, map);
  AddWallX(mesh, side * kDoorHalfWidth, kUpperWallZ, kPassageEndZ, kLandingY, kPassageTop, facing, kCell, map);
  // The entrance doorway's jamb through the thick front wall.
  AddWallX(mesh, side * kDoorHalfWidth, kFacadeZ, kEntranceZ, 0, kGalleryHeight, facing, kCell, map);
  // The flight's stone side on the other half faces the same way.
  AddStairSide(mesh, kFlight, -side, map);
  return mesh;
}

}  // namespace

MeshBuilder MakeEntryFlor00() {
  MeshBuilder mesh;
  const PlanarMap map = Flags({0, 1, 0});
  AddFloorY(mesh, 0, -kGalleryHalfWidth, kGalleryHalfWidth, kFacadeZ, kLowerWallZ, +1, kCell, map);
  AddFloorY(mesh, 0, -kHallHalfWidth, kHallHalfWidth, kLowerWallZ, kFlight.LandingZ(), +1, kCell, map);
  AddFloorY(mesh, kLandingY, -kDoorHalfWidth, kDoorHalfWidth, kUpperWallZ, kPassageEndZ, +1, kCell, map);
  return mesh;
}

MeshBuilder MakeEntryRoof00() {
  MeshBuilder mesh;
  const PlanarMap map = Flags({0, -1, 0});
  AddFloorY(mesh, kGalleryHeight, -kGalleryHalfWidth, kGalleryHalfWidth, kFacadeZ, kLowerWallZ, -1, kCell, map);
  AddFloorY(mesh, kHallHeight, -kHallHalfWidth, kHallHalfWidth, kLowerWallZ, kUpperWallZ, -1, kCell, map);
  AddFloorY(mesh, kPassageTop, -kDoorHalfWidth, kDoorHalfWidth, kUpperWallZ, kPassageEndZ, -1, kCell, map);
  return mesh;
}

// Everything facing −z: the front of the entrance wall round its doorway, the strip between the landing and
// the scene's upper wall beside the upper doorway, and the passage's end.
MeshBuilder MakeEntryFWalls00() {
  MeshBuilder mesh;
  const PlanarMap map = Flags({0, 0, -1});
  AddWallZ(mesh, kFacadeZ, -kFacadeHalfWidth, -kDoorHalfWidth, 0, kGalleryHeight, -1, kCell, map);
  AddWallZ(mesh, kFacadeZ, kDoorHalfWidth, kFacadeHalfWidth, 0, kGalleryHeight, -1, kCell, map);
  AddWallZ(mesh, kFacadeZ, -kFacadeHalfWidth, kFacadeHalfWidth, kGalleryHeight, kFacadeTop, -1, kCell, map);
  AddWallZ(mesh, kUpperWallZ, -kHallHalfWidth, -kDoorHalfWidth, kLandingY, kUpperWallFoot, -1, kCell, map);
  AddWallZ(mesh, kUpperWallZ, kDoorHalfWidth, kHallHalfWidth, kLandingY, kUpperWallFoot, -1, kCell, map);
  AddWallZ(mesh, kPassageEndZ, -kDoorHalfWidth, kDoorHalfWidth, kLandingY, kPassageTop, -1, kCell, map);
  return mesh;
}

MeshBuilder MakeEntryLWalls00() { return SideWalls(-1); }
MeshBuilder MakeEntryRWalls00() { return SideWalls(+1); }

// Treads and the landing, boards across the climb.
MeshBuilder MakeEntryDStairs00() {
  MeshBuilder mesh;
  AddStairTreads(mesh, kFlight, kBoardRepeat);
  const PlanarMap boards = {
      .sAxis = {0, 0, kBoardRepeat}, .tAxis = {kBoardRepeat, 0, 0}, .sOffset = -kFlight.zFirstRiser * kBoardRepeat};
  AddFloorY(mesh, kLandingY, -kHallHalfWidth, kHallHalfWidth, kFlight.LandingZ(), kUpperWallZ, +1, kCell, boards);
  return mesh;
}

// Risers, and the landing's front on either side of the flight.
MeshBuilder MakeEntryFStairs00() {
  MeshBuilder mesh;
  AddStairRisers(mesh, kFlight, kBoardRepeat);
  const PlanarMap map = SurfaceMap({0, 0, -1}, kBoardRepeat);
  AddWallZ(mesh, kFlight.LandingZ(), -kHallHalfWidth, -kFlight.halfWidth, 0, kLandingY, -1, kCell, map);
  AddWallZ(mesh, kFlight.LandingZ(), kFlight.halfWidth, kHallHalfWidth, 0, kLandingY, -1, kCell, map);
  return mesh;
}

// The frame round a picture quad x, y ∈ [−1, 1] at z = 0, which faces −z. Drawn turned to the
// gallery wall and scaled (0.7, 0.5, 0.7) 0.05 in front of it: the frame's back (z = 0.07) then
// touches the wall and its front stands 0.056 out into the gallery. Texture coordinates map the
// square [−1.2, 1.2] onto one tile of the gilded moulding, whose mitres lie on the diagonals.
MeshBuilder MakePicture00() {
  constexpr double kOuter = 1.2, kInner = 1.06, kFront = -0.08, kBack = 0.07;
  MeshBuilder mesh;
  const auto st = [](Vec3 p) { return std::pair{(p.x + kOuter) / (2 * kOuter), (p.y + kOuter) / (2 * kOuter)}; };
  // A quad from four corners, turned if needed to face `towards`.
  const auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 towards) {
    Vec3 normal = Normalised(Cross(b - a, d - a));
    if (Dot(normal, towards) < 0) {
      std::swap(b, d);
      normal = -normal;
    }
    uint32_t ids[4];
    const Vec3 corners[4] = {a, b, c, d};
    for (int k = 0; k < 4; ++k) {
      const auto [s, t] = st(corners[k]);
      ids[k] = mesh.Add(corners[k], normal, s, t);
    }
    mesh.Quad(ids[0], ids[1], ids[2], ids[3]);
  };
  // The four sides, each as the same pieces turned by a quarter: corner signs (sx, sy) going round.
  const double corners[5][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  for (int side = 0; side < 4; ++side) {
    const double ax = corners[side][0], ay = corners[side][1];
    const double bx = corners[side + 1][0], by = corners[side + 1][1];
    const Vec3 outwards = Normalised({(ax + bx) / 2, (ay + by) / 2, 0});
    // Front face.
    quad({ax * kOuter, ay * kOuter, kFront}, {bx * kOuter, by * kOuter, kFront},
         {bx * kInner, by * kInner, kFront}, {ax * kInner, ay * kInner, kFront}, {0, 0, -1});
    // Inner bevel down to the picture's edge.
    quad({ax * kInner, ay * kInner, kFront}, {bx * kInner, by * kInner, kFront}, {bx, by, 0}, {ax, ay, 0},
         Normalised(Vec3{0, 0, -1} - outwards));
    // Outer side back to the wall.
    quad({ax * kOuter, ay * kOuter, kFront}, {bx * kOuter, by * kOuter, kFront},
         {bx * kOuter, by * kOuter, kBack}, {ax * kOuter, ay * kOuter, kBack}, outwards);
  }
  return mesh;
}
