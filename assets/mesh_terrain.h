// TerrainMesh: a fixed window onto an endless wave landscape. Reshape(x, z) recomputes every
// height and texture coordinate for the scroll offset (x, z), so the ground and its texture stream
// past together; x and z of the vertices never change and normals stay as loaded.
#pragma once
#include <vector>

#include "assets/mesh_file.h"

class TerrainMesh : public MeshData {
 public:
  // Reads MeshDirectory() + fileName (layout with normals); a bad file leaves an empty mesh.
  bool Load(const char* fileName);
  // Triangles; the normal array only when `withNormals` (the scenes pass false).
  void Draw(bool withNormals) const;
  // For every vertex (vx, vy, vz), with U = x + vx and W = z + vz:
  //   vy := 0.0625 × (cos(sin(2U + 2.6W) + 1.7W) + sin(2U + cos(2W + 3U))
  //                   + 0.25 × sin(4U + 3W) × cos(8U + 2W))
  //   texture coordinate := (U, W)
  void Reshape(double x, double z);

 private:
  // Four of the six sines and cosines have arguments linear in U and W, so they split into a
  // per-frame part (of x, z) and a per-vertex part (of vx, vz) joined by the angle-addition
  // formulas: the vertex parts are computed once, leaving two library calls per vertex per frame.
  struct VertexWaves {
    double sin1, cos1;  // of 2vx + 2.6vz
    double sin2, cos2;  // of 3vx + 2vz
    double sin3, cos3;  // of 4vx + 3vz
    double sin4, cos4;  // of 8vx + 2vz
  };
  std::vector<VertexWaves> waves;  // per vertex, built on the first Reshape
};

// The wave height at (U, W) as written above, with no shortcuts (tests and the bench compare
// Reshape with it).
double TerrainWaveHeight(double u, double w);
