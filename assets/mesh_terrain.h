// TerrainMesh: a fixed window onto an endless wave landscape. Reshape(x, z) recomputes every
// height and texture coordinate for the scroll offset (x, z), so the ground and its texture stream
// past together; x and z of the vertices never change and normals stay as loaded.
#pragma once
#include <vector>

#include "assets/mesh_draw.h"
#include "assets/mesh_file.h"

class TerrainMesh : public MeshData {
 public:
  // Reads MeshDirectory() + fileName (layout with normals); a bad file leaves an empty mesh.
  bool Load(const char* fileName);
  // Triangles; the normal array only when `withNormals` (the scenes pass false).
  void Draw(MeshNormals withNormals) const;
  // For every vertex (vx, vy, vz), with U = x + vx and W = z + vz:
  //   vy := 0.0625 × (cos(sin(2U + 2.6W) + 1.7W) + sin(2U + cos(2W + 3U))
  //                   + 0.25 × sin(4U + 3W) × cos(8U + 2W))
  //   texture coordinate := (U, W)
  // With SpeedSwitch.terrainReshapeFromTables off (base/speed_switches.h), every height is TerrainWaveHeight(U, W).
  void Reshape(double x, double z);

 private:
  // Every argument splits into a per-frame part (of x, z) and a per-vertex part (of vx, vz), or
  // is an inner sine or cosine in [−1, 1] plus such a split part. The angle-addition formulas join
  // the parts; the vertex parts are computed once, the frame parts once per frame, and the sines
  // and cosines of [−1, 1] come from a table and a short series. No library call per vertex.
  struct VertexWaves {
    double sin1, cos1;  // of 2vx + 2.6vz
    double sin2, cos2;  // of 3vx + 2vz
    double sin3, cos3;  // of 4vx + 3vz
    double sin4, cos4;  // of 8vx + 2vz
    double sin5, cos5;  // of 1.7vz
    double sin6, cos6;  // of 2vx
  };
  std::vector<VertexWaves> waves;  // per vertex, built on the first Reshape
};

// The wave height at (U, W) as written above, with no shortcuts (tests and the bench compare
// Reshape with it).
double TerrainWaveHeight(double u, double w);


// sin x and cos x for |x| ≤ 1 from a table of 129 points and short series, within a few units in
// the last place of the library's (outside [−1, 1] they are the library's).
void TableSinCos(double x, double& sine, double& cosine);
