#include "assets/mesh_terrain.h"

#include <cmath>

#include "assets/mesh_draw.h"

bool TerrainMesh::Load(const char* fileName) {
  waves.clear();
  return LoadMeshFile(fileName, MeshLayout::WithNormals, *this);
}

void TerrainMesh::Draw(bool withNormals) const { DrawMeshArrays(*this, GL_TRIANGLES, withNormals); }

double TerrainWaveHeight(double u, double w) {
  return 0.0625 * (std::cos(std::sin(2 * u + 2.6 * w) + 1.7 * w) +
                   std::sin(2 * u + std::cos(2 * w + 3 * u)) +
                   0.25 * std::sin(4 * u + 3 * w) * std::cos(8 * u + 2 * w));
}

void TerrainMesh::Reshape(double x, double z) {
  double* position = positions.data();
  double* texCoord = texCoords.data();
  if (waves.size() != vertexCount) {
    waves.resize(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i) {
      const double vx = position[3 * i], vz = position[3 * i + 2];
      VertexWaves& v = waves[i];
      v.sin1 = std::sin(2 * vx + 2.6 * vz), v.cos1 = std::cos(2 * vx + 2.6 * vz);
      v.sin2 = std::sin(3 * vx + 2 * vz), v.cos2 = std::cos(3 * vx + 2 * vz);
      v.sin3 = std::sin(4 * vx + 3 * vz), v.cos3 = std::cos(4 * vx + 3 * vz);
      v.sin4 = std::sin(8 * vx + 2 * vz), v.cos4 = std::cos(8 * vx + 2 * vz);
    }
  }
  // The frame parts of the same four arguments.
  const double sin1 = std::sin(2 * x + 2.6 * z), cos1 = std::cos(2 * x + 2.6 * z);
  const double sin2 = std::sin(3 * x + 2 * z), cos2 = std::cos(3 * x + 2 * z);
  const double sin3 = std::sin(4 * x + 3 * z), cos3 = std::cos(4 * x + 3 * z);
  const double sin4 = std::sin(8 * x + 2 * z), cos4 = std::cos(8 * x + 2 * z);

  for (uint32_t i = 0; i < vertexCount; ++i) {
    const VertexWaves& v = waves[i];
    const double u = x + position[3 * i];
    const double w = z + position[3 * i + 2];
    const double a = sin1 * v.cos1 + cos1 * v.sin1;  // sin(2U + 2.6W)
    const double b = cos2 * v.cos2 - sin2 * v.sin2;  // cos(2W + 3U)
    const double c = sin3 * v.cos3 + cos3 * v.sin3;  // sin(4U + 3W)
    const double d = cos4 * v.cos4 - sin4 * v.sin4;  // cos(8U + 2W)
    position[3 * i + 1] = 0.0625 * (std::cos(a + 1.7 * w) + std::sin(2 * u + b) + 0.25 * c * d);
    texCoord[2 * i] = u;
    texCoord[2 * i + 1] = w;
  }
}
