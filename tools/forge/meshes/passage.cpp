// The underground passage, the colonnade's balcony and the water temple's outer floor.
#include "scenes/underground.h"
#include "tools/forge/meshes/generators.h"
#include "tools/forge/meshes/shapes.h"

namespace {

// ---- Underground passage ----
// A tall vault (floor y = −6, roof y = 6, walls x = ±3) from a back wall at z = −8 to an end wall
// at z = 24, 0.2 thick, whose doorway (x ∈ [−1, 1], y ∈ [−6, −4]) holds the portcullis at
// z = 24.1; behind it a low passage as high as the doorway runs between the two rows of columns
// (x = ±2, z = 26 … 46, y from −6 to −4) and on into the dark, past where the far plane (256 from
// the eye, which goes no further than z ≈ 47.2) cuts it: it has no end wall. An end wall would lie
// within the doorway's outline, which the scene cuts out of the end-wall mesh with the stencil, and
// the passage would end in a box of the clear colour. The camera's first shots stand at
// y = 3, above the wooden frames (y up to −1.8) and the lamp that hangs from the frame at z = 20;
// the last runs along the floor at y = −5 through the doorway to z ≈ 47.
// The end wall and its doorway where the scene cuts the hole and hangs the gate; the doorway's sill
// is the floor, its lintel the low passage's roof.
constexpr double kEndWallZ = UndergroundScene::EndWallZ;
constexpr double kDoorHalfWidth = UndergroundScene::DoorwayHalfWidth;
constexpr double kFloorY = UndergroundScene::DoorwayBottom, kDoorTop = UndergroundScene::DoorwayTop;
constexpr double kHalfWidth = 3, kVaultTop = 6;
constexpr double kBackZ = -8, kEndWallBackZ = kEndWallZ + 0.2, kLitEndZ = 64, kFarEndZ = 320;
// Rubble and cobbles at one repeat per two units; cells of a unit for the headlight as far as it
// reaches (z = 64, 17 beyond the eye's last place); further on, where only the ambient light
// falls, cells of four.
constexpr double kRepeat = 0.5, kCell = 1, kFarCell = 4;

PlanarMap Map(Vec3 normal) { return SurfaceMap(normal, kRepeat); }

MeshBuilder PassageSide(int side) {
  MeshBuilder mesh;
  const int facing = -side;
  const PlanarMap map = Map({double(facing), 0, 0});
  AddWallX(mesh, side * kHalfWidth, kBackZ, kEndWallZ, kFloorY, kVaultTop, facing, kCell, map);
  AddWallX(mesh, side * kHalfWidth, kEndWallZ, kLitEndZ, kFloorY, kDoorTop, facing, kCell, map);
  AddWallX(mesh, side * kHalfWidth, kLitEndZ, kFarEndZ, kFloorY, kDoorTop, facing, kFarCell, map);
  // The doorway's jamb on this side, facing into the opening.
  AddWallX(mesh, side * kDoorHalfWidth, kEndWallZ, kEndWallBackZ, kFloorY, kDoorTop, facing, kCell, map);
  return mesh;
}

// ---- Balcony ----
// A marble platform (top y = −0.5, where the columns of height 1 drawn at y = 0 stand) under the
// avenue: columns at x = ±1.25 from z = −0.5 to 7.5 and a pair at x = ±0.5, z = 7; the eye walks
// the axis at y = −0.125 from z = −4 to 6. A parapet 0.25 high and 0.1 thick runs round it; the
// sides go down to y = −2.2, below the terrace's lowest grass (−1.81).
constexpr double kBalconyHalfWidth = 2, kBalconyNear = -5.5, kBalconyFar = 8.5;
constexpr double kBalconyTop = -0.5, kParapetTop = -0.25, kParapet = 0.1, kBalconyFoot = -2.2;
constexpr double kMarbleRepeat = 0.5;

// ---- Temple outer floor ----
// Drawn at y = −0.6 as the floor and at 0.6 as the ceiling, round the discs of radius 1.2 and
// their ring steps. 40 × 40 about the temple (the first shot stands at z = −16 looking in), closed
// by a wall 1.2 high in mesh units; drawn twice, each copy shows the half between the floor (or
// ceiling) and eye level, so the two halves make one wall where the floor and ceiling would
// otherwise leave a dark slit at the horizon.
constexpr double kIntroHalf = 20, kIntroWallHalfHeight = 0.6;

}  // namespace

MeshBuilder MakeUnderFlor00() {
  MeshBuilder mesh;
  AddFloorY(mesh, kFloorY, -kHalfWidth, kHalfWidth, kBackZ, kLitEndZ, +1, kCell, Map({0, 1, 0}));
  AddFloorY(mesh, kFloorY, -kHalfWidth, kHalfWidth, kLitEndZ, kFarEndZ, +1, kFarCell, Map({0, 1, 0}));
  return mesh;
}

MeshBuilder MakeUnderRoof00() {
  MeshBuilder mesh;
  AddFloorY(mesh, kVaultTop, -kHalfWidth, kHalfWidth, kBackZ, kEndWallZ, -1, kCell, Map({0, -1, 0}));
  AddFloorY(mesh, kDoorTop, -kHalfWidth, kHalfWidth, kEndWallZ, kLitEndZ, -1, kCell, Map({0, -1, 0}));
  AddFloorY(mesh, kDoorTop, -kHalfWidth, kHalfWidth, kLitEndZ, kFarEndZ, -1, kFarCell, Map({0, -1, 0}));
  return mesh;
}

// The end wall round the doorway (the low passage beyond it has no end).
MeshBuilder MakeUnderFWalls00() {
  MeshBuilder mesh;
  const PlanarMap map = Map({0, 0, -1});
  AddWallZ(mesh, kEndWallZ, -kHalfWidth, -kDoorHalfWidth, kFloorY, kDoorTop, -1, kCell, map);
  AddWallZ(mesh, kEndWallZ, kDoorHalfWidth, kHalfWidth, kFloorY, kDoorTop, -1, kCell, map);
  AddWallZ(mesh, kEndWallZ, -kHalfWidth, kHalfWidth, kDoorTop, kVaultTop, -1, kCell, map);
  return mesh;
}

// The back wall behind the first shot, and the end wall's back round the doorway.
MeshBuilder MakeUnderBWalls00() {
  MeshBuilder mesh;
  const PlanarMap map = Map({0, 0, 1});
  AddWallZ(mesh, kBackZ, -kHalfWidth, kHalfWidth, kFloorY, kVaultTop, +1, kCell, map);
  AddWallZ(mesh, kEndWallBackZ, -kHalfWidth, -kDoorHalfWidth, kFloorY, kDoorTop, +1, kCell, map);
  AddWallZ(mesh, kEndWallBackZ, kDoorHalfWidth, kHalfWidth, kFloorY, kDoorTop, +1, kCell, map);
  return mesh;
}

MeshBuilder MakeUnderLWalls00() { return PassageSide(-1); }
MeshBuilder MakeUnderRWalls00() { return PassageSide(+1); }

MeshBuilder MakeBalconWalls00() {
  constexpr double kCellBalcony = 2;
  const double w = kBalconyHalfWidth, in = kBalconyHalfWidth - kParapet;
  const double nearIn = kBalconyNear + kParapet, farIn = kBalconyFar - kParapet;
  MeshBuilder mesh;
  const auto map = [](Vec3 normal) { return SurfaceMap(normal, kMarbleRepeat); };
  // Floor.
  AddFloorY(mesh, kBalconyTop, -in, in, nearIn, farIn, +1, kCellBalcony, map({0, 1, 0}));
  // Parapet: inner faces, top, outer faces down to the foot.
  AddWallX(mesh, -in, nearIn, farIn, kBalconyTop, kParapetTop, +1, kCellBalcony, map({1, 0, 0}));
  AddWallX(mesh, in, nearIn, farIn, kBalconyTop, kParapetTop, -1, kCellBalcony, map({-1, 0, 0}));
  AddWallZ(mesh, nearIn, -in, in, kBalconyTop, kParapetTop, +1, kCellBalcony, map({0, 0, 1}));
  AddWallZ(mesh, farIn, -in, in, kBalconyTop, kParapetTop, -1, kCellBalcony, map({0, 0, -1}));
  AddFloorY(mesh, kParapetTop, -w, -in, kBalconyNear, kBalconyFar, +1, kCellBalcony, map({0, 1, 0}));
  AddFloorY(mesh, kParapetTop, in, w, kBalconyNear, kBalconyFar, +1, kCellBalcony, map({0, 1, 0}));
  AddFloorY(mesh, kParapetTop, -in, in, kBalconyNear, nearIn, +1, kCellBalcony, map({0, 1, 0}));
  AddFloorY(mesh, kParapetTop, -in, in, farIn, kBalconyFar, +1, kCellBalcony, map({0, 1, 0}));
  AddWallX(mesh, -w, kBalconyNear, kBalconyFar, kBalconyFoot, kParapetTop, -1, kCellBalcony, map({-1, 0, 0}));
  AddWallX(mesh, w, kBalconyNear, kBalconyFar, kBalconyFoot, kParapetTop, +1, kCellBalcony, map({1, 0, 0}));
  AddWallZ(mesh, kBalconyNear, -w, w, kBalconyFoot, kParapetTop, -1, kCellBalcony, map({0, 0, -1}));
  AddWallZ(mesh, kBalconyFar, -w, w, kBalconyFoot, kParapetTop, +1, kCellBalcony, map({0, 0, 1}));
  return mesh;
}

MeshBuilder MakeIntro00() {
  MeshBuilder mesh;
  // Half-unit cells near the lamp at the centre, where the light falls off fastest.
  const std::vector<double> lines = GradedLines(6, 0.5, kIntroHalf, 1.25);
  AddQuadGrid(mesh, lines, lines, 0, +1, SurfaceMap({0, 1, 0}, kMarbleRepeat));
  const double h = kIntroWallHalfHeight, r = kIntroHalf;
  AddWallX(mesh, -r, -r, r, -h, h, +1, 1, SurfaceMap({1, 0, 0}, kMarbleRepeat));
  AddWallX(mesh, r, -r, r, -h, h, -1, 1, SurfaceMap({-1, 0, 0}, kMarbleRepeat));
  AddWallZ(mesh, -r, -r, r, -h, h, +1, 1, SurfaceMap({0, 0, 1}, kMarbleRepeat));
  AddWallZ(mesh, r, -r, r, -h, h, -1, 1, SurfaceMap({0, 0, -1}, kMarbleRepeat));
  return mesh;
}
