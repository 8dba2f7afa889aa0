// Small shape builders the mesh generators share: surfaces of revolution (columns, cylinders,
// spheres, the basin, the ring step), boxes, tessellated room panels, stair flights and grids.
//
// Conventions: y is up; a face is wound counter-clockwise seen from the side it faces; rooms face
// inwards. Room panels are cut into cells of about a unit, because the show lights them per
// vertex with a lamp at the eye and one big quad would light as a flat wash.
#pragma once
#include <vector>

#include "tools/forge/meshes/builder.h"

// ---- Surfaces of revolution ----

struct ProfilePoint {
  double r, y;
};

// A smooth run of profile points in the (r, y) half-plane. Sharp edges separate bands. A profile
// that runs upwards on the outside faces outwards; one that runs downwards faces the axis.
struct LatheBand {
  std::vector<ProfilePoint> points;
  double (*radiusScale)(double angle) = nullptr;  // shapes the radius around, e.g. flutes
};

struct LatheTexture {
  double sRepeats = 1;          // texture repeats once around per unit of s
  double tPerUnit = 1;          // t per unit of height, or of profile length
  double tOffset = 0;
  bool tAlongProfile = false;   // t follows the profile's length instead of the height
};

// Revolves the bands about the y axis in `segments` steps, from +z towards +x; normals from the
// surface itself, so flutes and curves shade right. Quads (PropMesh) or one quad strip with the
// bands joined by zero-area quads (StripMesh).
void AddLatheQuads(MeshBuilder& mesh, const std::vector<LatheBand>& bands, int segments,
                   const LatheTexture& texture);
void AddLatheStrip(MeshBuilder& mesh, const std::vector<LatheBand>& bands, int segments,
                   const LatheTexture& texture);

// A vertical cylinder with flat caps between y0 and y1, as bands for the lathe.
std::vector<LatheBand> CappedCylinderBands(double radius, double y0, double y1);
// A sphere of `radius` around the origin, pole to pole in `stacks` steps.
LatheBand SphereBand(double radius, int stacks);

// ---- Planar pieces ----

// Texture coordinate of a point on a plane: s = p · sAxis + sOffset, t = p · tAxis + tOffset.
struct PlanarMap {
  Vec3 sAxis, tAxis;
  double sOffset = 0, tOffset = 0;
};

// The usual map for a face with this normal, `perUnit` repeats per unit of length: walls run s
// to the viewer's right and t up, floors and roofs take s = x, t = z.
PlanarMap SurfaceMap(Vec3 normal, double perUnit);

// The parallelogram origin, origin + u, origin + u + v, origin + v, facing u × v, cut into cells
// no longer than `cell` along either edge.
void AddPanel(MeshBuilder& mesh, Vec3 origin, Vec3 u, Vec3 v, double cell, const PlanarMap& map);

// Axis-aligned rectangles. `facing` is +1 or −1: the sign of the normal's axis.
void AddWallX(MeshBuilder& mesh, double x, double z0, double z1, double y0, double y1, int facing,
              double cell, const PlanarMap& map);
void AddWallZ(MeshBuilder& mesh, double z, double x0, double x1, double y0, double y1, int facing,
              double cell, const PlanarMap& map);
void AddFloorY(MeshBuilder& mesh, double y, double x0, double x1, double z0, double z1, int facing,
               double cell, const PlanarMap& map);

// A closed box with outward faces and one map per face (SurfaceMap of the face's normal).
void AddBox(MeshBuilder& mesh, Vec3 min, Vec3 max, double perUnit);

// ---- Stairs ----

// A straight flight climbing along +z: risers at zFirstRiser + run × k (k = 0 … steps − 1), each
// `rise` high, so the last one reaches rise × steps where the landing begins. Tread k lies at
// height rise × (k + 1), between risers k and k + 1.
struct StairFlight {
  double halfWidth;    // the flight spans x ∈ [−halfWidth, halfWidth]
  double zFirstRiser;
  double run, rise;
  int steps;

  double RiserZ(int k) const { return zFirstRiser + run * k; }
  double LandingZ() const { return RiserZ(steps - 1); }
};

// Treads face up; their boards (s = z) line up with the step edges.
void AddStairTreads(MeshBuilder& mesh, const StairFlight& flight, double perUnit);
// Risers face −z.
void AddStairRisers(MeshBuilder& mesh, const StairFlight& flight, double perUnit);
// The stepped side at x = side × halfWidth, facing outwards (side +1: +x), from the floor up.
void AddStairSide(MeshBuilder& mesh, const StairFlight& flight, int side, const PlanarMap& map);

// ---- Grids ----

// Symmetric grid lines: every `fineStep` out to ±fineHalf, then steps growing by `growth` each
// until ±outerHalf is reached (the last line lands on it exactly).
std::vector<double> GradedLines(double fineHalf, double fineStep, double outerHalf, double growth);
// Evenly spaced lines from −half to half, `cells` cells.
std::vector<double> EvenLines(double half, int cells);

// A flat grid of triangles at height y over the lines xs × zs, facing up (+1) or down (−1), with
// texture coordinates (x, z) × perUnit. Diagonals alternate so no direction is favoured.
void AddGrid(MeshBuilder& mesh, const std::vector<double>& xs, const std::vector<double>& zs,
             double y, int facing, double perUnit);

// The same lines as quads (for rooms), at height y, facing up (+1) or down (−1).
void AddQuadGrid(MeshBuilder& mesh, const std::vector<double>& xs, const std::vector<double>& zs,
                 double y, int facing, const PlanarMap& map);
