// FogGridMesh: the beam chamber's floor and ceiling, triangles drawn with one fog coordinate per
// vertex. With the chamber's linear black fog from 0 to 1, a fog coordinate is a darkness: 0 fully
// lit on a beam's axis, 0.5 at a beam's edge and everywhere outside, more in the columns' shadows.
// Every frame: ClearFog, AddBeamFog, AddColumnShadows, then Draw.
#pragma once
#include <vector>

#include "assets/mesh_file.h"

class BeamProjector;

class FogGridMesh : public MeshData {
 public:
  std::vector<double> fog;  // V fog coordinates; cleared before first use

  // Reads MeshDirectory() + fileName (layout with normals) and makes room for the fog
  // coordinates; a bad file leaves an empty mesh.
  bool Load(const char* fileName);
  // Triangles with positions, normals, texture coordinates and the fog coordinates.
  void Draw() const;

  // Every fog coordinate := 0.
  void ClearFog();
  // Per vertex, a = projector.AngleToNearestBeam(vertex, 0.6): outside every beam (a > 0.6)
  // fog := 0.5, overwriting; inside fog += 0.5 × (a / 0.6)². With SpeedSwitch.beamFogFromTables off
  // (base/speed_switches.h), a is
  // computed that way for every vertex.
  void AddBeamFog(const BeamProjector& projector);
  // Adds the shadows of the chamber's two rows of nine columns (x = −1 and x = +1, z = 4 … −4,
  // radius 0.1) cast by a light at (lightX, lightZ), in the x–z plane (lightY is not used). A
  // column between a vertex and the light, within 0.1 of the line joining them, adds
  // (1 − (10 × distance from the line)²) / (2 × distance from the vertex + 1).
  void AddColumnShadows(double lightX, double lightY, double lightZ);
};

// tan x for |x| ≤ 1 from a table of 129 points and a short series, within a few units in the last
// place of std::tan (outside [−1, 1] it is std::tan). AddBeamFog takes the tangents of direction
// cosines with it.
double TableTangent(double x);

// The columns AddColumnShadows assumes, in the order their shadows are added.
constexpr int kShadowColumnCount = 18;
struct ShadowColumn {
  double x, z;
};
extern const ShadowColumn kShadowColumns[kShadowColumnCount];
