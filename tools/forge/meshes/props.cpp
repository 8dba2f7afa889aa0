// Props and strips: the unit pieces the scenes scale and place. Their sizes follow from the
// placements: a post stands unscaled on a step with its centre half a unit up, a column of height
// 1 fills the mirror hall from floor to ceiling, studs sit an eighth of a unit apart on a door.
#include <cmath>
#include <numbers>

#include "tools/forge/meshes/generators.h"
#include "tools/forge/meshes/shapes.h"

namespace {

// A handrail's centre line runs over the post tops. Placed on the entrance stairs its local
// origin lies 2.55 along the slope from the lowest baluster and 1.92 from the highest; on the
// stair hall's flights (scaled 0.75 along the rail) 2.27 from the lowest post and 2.2 from the
// highest. The rail covers both, overhanging the end posts a little.
constexpr double kRailBottom = -2.6, kRailTop = 2.3;

// Shallow flutes round a shaft: sixteen grooves, 5 % of the radius deep.
double Flutes(double angle) { return 1 - 0.05 * (0.5 + 0.5 * std::cos(16 * angle)); }

MeshBuilder Strip(const std::vector<LatheBand>& bands, int segments, const LatheTexture& texture) {
  MeshBuilder mesh;
  AddLatheStrip(mesh, bands, segments, texture);
  return mesh;
}

MeshBuilder Prop(const std::vector<LatheBand>& bands, int segments, const LatheTexture& texture) {
  MeshBuilder mesh;
  AddLatheQuads(mesh, bands, segments, texture);
  return mesh;
}

}  // namespace

// Posts on the stair hall's flights and balusters on the entrance stairs, unscaled (their feet
// on the treads, the rail on their tops); the underground lamp's rod (× 0.2, 2, 0.2) and the
// wooden frames' posts and beams (× 2, 4, 2: 0.4 thick, 4 long).
MeshBuilder MakeCylinder00() {
  return Strip(CappedCylinderBands(0.1, -0.5, 0.5), 16, {.tOffset = 0.5});
}

MeshBuilder MakeCylinder01() {
  return Strip(CappedCylinderBands(0.05, kRailBottom, kRailTop), 12, {});
}

// The portcullis: seven upright and four cross bars spanning the 2 × 2 doorway.
MeshBuilder MakeCylinder02() { return Strip(CappedCylinderBands(0.035, -1, 1), 10, {.tOffset = 1}); }

// Column of height 1 (y from −0.5 to 0.5), shaft radius 0.1 (the beam chamber's shadows assume
// that radius): square plinth, torus, tapering shaft, astragal, echinus, square abacus.
MeshBuilder MakeColumn01() {
  MeshBuilder mesh;
  AddBox(mesh, {-0.15, -0.5, -0.15}, {0.15, -0.46, 0.15}, 2);
  const std::vector<LatheBand> bands = {
      {{{0.128, -0.46}, {0.138, -0.452}, {0.14, -0.443}, {0.135, -0.434}, {0.122, -0.428}, {0.108, -0.424}}},
      {{{0.1, -0.42}, {0.099, -0.1}, {0.095, 0.15}, {0.09, 0.4}}},
      {{{0.09, 0.4}, {0.1, 0.405}, {0.1, 0.413}, {0.09, 0.418}}},
      {{{0.09, 0.418}, {0.11, 0.43}, {0.13, 0.447}, {0.14, 0.46}}},
  };
  AddLatheQuads(mesh, bands, 16, {.tOffset = 0.5});
  AddBox(mesh, {-0.15, 0.46, -0.15}, {0.15, 0.5, 0.15}, 2);
  return mesh;
}

// Column of height 2 about the origin, fluted shaft of radius 0.25. The entrance draws it at
// y = 4.0625 scaled by 1.9375: the top then meets the roof at 6, and the plinth, reaching down to
// −1.0645, stands on the landing at 2. Scaled by 2 at y = 2 it spans the stair hall from its
// ceiling at 4 into the floor (sinking 0.13); at half size in the temple from the ceiling disc
// (0.5) to the floor disc (−0.5, sinking 0.03).
MeshBuilder MakeColumn00() {
  constexpr double kBottom = -(4.0625 - 2) / 1.9375;
  MeshBuilder mesh;
  AddBox(mesh, {-0.34, kBottom, -0.34}, {0.34, -0.95, 0.34}, 1);
  LatheBand shaft = {.points = {{0.25, -0.83}, {0.25, -0.4}, {0.243, 0.3}, {0.235, 0.8}}, .radiusScale = Flutes};
  const std::vector<LatheBand> bands = {
      {{{0.31, -0.95}, {0.325, -0.93}, {0.32, -0.905}, {0.3, -0.89}}},
      {{{0.28, -0.885}, {0.275, -0.87}, {0.285, -0.86}, {0.29, -0.85}, {0.28, -0.84}, {0.26, -0.835}}},
      shaft,
      {{{0.235, 0.8}, {0.255, 0.81}, {0.255, 0.825}, {0.235, 0.835}}},
      {{{0.235, 0.835}, {0.27, 0.86}, {0.31, 0.89}, {0.33, 0.92}}},
  };
  AddLatheQuads(mesh, bands, 64, {.sRepeats = 2});
  AddBox(mesh, {-0.34, 0.92, -0.34}, {0.34, 1.0, 0.34}, 1);
  return mesh;
}

// Door studs, 0.125 apart on the leaves; × 4 the underground lamp's bulb.
MeshBuilder MakeSphere00() { return Prop({SphereBand(0.04, 8)}, 12, {.tPerUnit = 12.5, .tOffset = 0.5}); }

// Door knobs and the studs at the portcullis' crossings (its bars are 0.035 thick).
MeshBuilder MakeSphere01() { return Prop({SphereBand(0.065, 10)}, 16, {.tPerUnit = 7.5, .tOffset = 0.5}); }

// Lamp shade, drawn × (2, 0.4, 2) over the bulb (radius 0.16 there): 0.4 across at the rim, the
// bulb showing just below it, the rod through its top.
MeshBuilder MakeCone00() {
  const std::vector<LatheBand> bands = {
      {{{0.2, -0.3}, {0.19, -0.25}, {0.15, -0.05}, {0.1, 0.2}, {0.06, 0.42}, {0.035, 0.55}, {0.03, 0.6}}},
      {{{0.03, 0.6}, {0, 0.6}}},
  };
  return Prop(bands, 24, {.sRepeats = 2, .tAlongProfile = true});
}

// Round basin 2.2 across and 2 high, drawn × (0.425, 0.06, 0.425) standing on the temple's floor
// disc; its inner radius at the water line (local y 0.67, world −0.4) is 1.0, world 0.425, so
// every drop (falling within ±0.3 of the centre) lands in the water. The scene draws it once with
// its texture squeezed 50 times around (s × 0.02), so s runs to 150 for three marble repeats.
MeshBuilder MakeBath00() {
  const std::vector<LatheBand> bands = {
      {{{0, -1}, {0.95, -1}}},
      {{{0.95, -1}, {1.0, -0.85}, {1.05, -0.5}, {1.085, 0}, {1.1, 0.5}, {1.1, 0.75}, {1.095, 0.88},
        {1.075, 0.97}, {1.05, 1.0}, {1.025, 0.97}, {1.005, 0.88}, {1.0, 0.75}, {0.99, 0.4}, {0.96, 0.05},
        {0.9, -0.25}, {0.78, -0.48}, {0.6, -0.6}, {0.35, -0.66}, {0, -0.67}}},
  };
  return Prop(bands, 48, {.sRepeats = 150, .tPerUnit = 0.06, .tAlongProfile = true});
}

// Ring slab around the temple's discs (radius 1.2), 0.1 thick: drawn at y = −0.55 its top is flush
// with the floor disc (−0.5) and its bottom with the outer floor (−0.6); drawn at 0.55 it does
// the same for the ceiling. 64 segments, the discs' own, so the edges meet vertex for vertex. The
// flat faces take the discs' texture coordinates (x, z), so the mosaic runs on over the slab.
MeshBuilder MakeStep00() {
  const std::vector<LatheBand> bands = {
      {{{1.2, -0.05}, {1.45, -0.05}}},
      {{{1.45, -0.05}, {1.45, 0.05}}},
      {{{1.45, 0.05}, {1.2, 0.05}}},
      {{{1.2, 0.05}, {1.2, -0.05}}},
  };
  MeshBuilder mesh = Strip(bands, 64, {.sRepeats = 9});
  for (MeshVertex& vertex : mesh.vertices()) {
    if (std::abs(vertex.normal.y) > 0.5) {
      vertex.s = vertex.position.x;
      vertex.t = vertex.position.z;
    }
  }
  return mesh;
}

// Small stand-ins for meshes the show loads and never draws: whole, valid, and in keeping.
MeshBuilder MakeAltar00() {
  MeshBuilder mesh;
  AddBox(mesh, {-0.6, 0, -0.35}, {0.6, 0.1, 0.35}, 1);
  AddBox(mesh, {-0.5, 0.1, -0.25}, {0.5, 0.8, 0.25}, 1);
  AddBox(mesh, {-0.6, 0.8, -0.35}, {0.6, 0.9, 0.35}, 1);
  return mesh;
}

MeshBuilder MakeHex00() { return Prop(CappedCylinderBands(0.5, -0.1, 0.1), 6, {}); }

MeshBuilder MakeTree00() {
  MeshBuilder mesh;
  AddLatheQuads(mesh, CappedCylinderBands(0.08, 0, 0.6), 8, {});
  const std::vector<LatheBand> crown = {
      {{{0, 0.5}, {0.5, 0.5}}},
      {{{0.5, 0.5}, {0.3, 1.0}, {0, 1.6}}},
  };
  AddLatheQuads(mesh, crown, 8, {.sRepeats = 2});
  return mesh;
}

MeshBuilder MakeWalls00() { return Strip({{{{2, 0}, {2, 1}}}}, 24, {.sRepeats = 6}); }

MeshBuilder MakeLightEXT00() { return Strip(CappedCylinderBands(0.05, -0.2, 0.2), 8, {}); }
