/*
 * Scrolls a wave surface under fixed vertices: each Reshape overwrites the y of every position and
 * both texture coordinates, and Draw hands the arrays to OpenGL as they then stand. A switch picks
 * between calling TerrainWaveHeight per vertex and joining cached per-vertex sines and cosines
 * with those of the offset. The cache depends on the loaded x and z, so Load drops it and the next
 * table-based Reshape rebuilds it.
 */
#include "assets/mesh_terrain.h"

#include <cmath>

#include "assets/mesh_draw.h"
#include "base/speed_switches.h"

bool TerrainMesh::Load(const char* fileName) {
  // Reshape checks the cache by length alone, so a new mesh with the same vertex count would
  // otherwise keep the old one's waves.
  waves.clear();
  return LoadMeshFile(fileName, MeshLayout::WithNormals, *this);
}

void TerrainMesh::Draw(MeshNormals withNormals) const {
  DrawMeshArrays(*this, GL_TRIANGLES, withNormals == MeshNormals::On);
}

double TerrainWaveHeight(double u, double w) {
  // The two outer waves reach at most 1 each and the product 0.25, so heights stay within
  // ±0.140625 (0.0625 × 2.25).
  return 0.0625 * (std::cos(std::sin(2 * u + 2.6 * w) + 1.7 * w) +
                   std::sin(2 * u + std::cos(2 * w + 3 * u)) +
                   0.25 * std::sin(4 * u + 3 * w) * std::cos(8 * u + 2 * w));
}

namespace {
// sin and cos at the 129 points k/64 of [−1, 1].
struct SinCosTable {
  double sine[129], cosine[129];
  SinCosTable() {
    for (int k = 0; k <= 128; ++k) {
      sine[k] = std::sin((k - 64) / 64.0);
      cosine[k] = std::cos((k - 64) / 64.0);
    }
  }
};
const SinCosTable sinCosTable;
}  // namespace

void TableSinCos(double x, double& sine, double& cosine) {
  // Written negated so that NaN also goes to the library instead of reaching the integer
  // conversion below.
  if (!(std::abs(x) <= 1)) {
    sine = std::sin(x);
    cosine = std::cos(x);
    return;
  }
  // x = x0 + h with x0 = k/64, |h| ≤ 1/128; the series of sin h and cos h leave out under 3e-19.
  const int k = static_cast<int>(x * 64 + 64.5) - 64;  // nearest, without a library call
  // For x = −0.3, −19.2 + 64.5 = 45.3 truncates to 45, so k = −19 and h = −0.003125; the shift by
  // 64 keeps the truncated value positive.
  const double h = x - k / 64.0;
  const double h2 = h * h;
  const double sinH = h - h * h2 * (1.0 / 6 - h2 * (1.0 / 120));
  const double cosHMinus1 = -h2 * (0.5 - h2 * (1.0 / 24 - h2 * (1.0 / 720)));
  const double s0 = sinCosTable.sine[k + 64], c0 = sinCosTable.cosine[k + 64];
  // The small correction is summed before the table value is added, which keeps low digits that a
  // rounded cos h near 1 would lose.
  sine = s0 + (s0 * cosHMinus1 + c0 * sinH);
  cosine = c0 + (c0 * cosHMinus1 - s0 * sinH);
}

void TerrainMesh::Reshape(double x, double z) {
  double* position = positions.data();
  double* texCoord = texCoords.data();
  if (!SpeedSwitch.terrainReshapeFromTables) {
    for (uint32_t i = 0; i < vertexCount; ++i) {
      const double u = x + position[3 * i], w = z + position[3 * i + 2];
      position[3 * i + 1] = TerrainWaveHeight(u, w);
      texCoord[2 * i] = u;
      texCoord[2 * i + 1] = w;
    }
    return;
  }
  // An empty mesh matches at size 0 and builds nothing.
  if (waves.size() != vertexCount) {
    waves.resize(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i) {
      const double vx = position[3 * i], vz = position[3 * i + 2];
      VertexWaves& v = waves[i];
      v.sin1 = std::sin(2 * vx + 2.6 * vz), v.cos1 = std::cos(2 * vx + 2.6 * vz);
      v.sin2 = std::sin(3 * vx + 2 * vz), v.cos2 = std::cos(3 * vx + 2 * vz);
      v.sin3 = std::sin(4 * vx + 3 * vz), v.cos3 = std::cos(4 * vx + 3 * vz);
      v.sin4 = std::sin(8 * vx + 2 * vz), v.cos4 = std::cos(8 * vx + 2 * vz);
      v.sin5 = std::sin(1.7 * vz), v.cos5 = std::cos(1.7 * vz);
      v.sin6 = std::sin(2 * vx), v.cos6 = std::cos(2 * vx);
    }
  }
  // The frame parts of the same arguments.
  const double sin1 = std::sin(2 * x + 2.6 * z), cos1 = std::cos(2 * x + 2.6 * z);
  const double sin2 = std::sin(3 * x + 2 * z), cos2 = std::cos(3 * x + 2 * z);
  const double sin3 = std::sin(4 * x + 3 * z), cos3 = std::cos(4 * x + 3 * z);
  const double sin4 = std::sin(8 * x + 2 * z), cos4 = std::cos(8 * x + 2 * z);
  const double sin5 = std::sin(1.7 * z), cos5 = std::cos(1.7 * z);
  const double sin6 = std::sin(2 * x), cos6 = std::cos(2 * x);

  for (uint32_t i = 0; i < vertexCount; ++i) {
    const VertexWaves& v = waves[i];
    // With x = 1, vx = 0.5 and z = vz = 0, this joins sin 2 and sin 1 into sin 3.
    const double a = sin1 * v.cos1 + cos1 * v.sin1;  // sin(2U + 2.6W)
    const double b = cos2 * v.cos2 - sin2 * v.sin2;  // cos(2W + 3U)
    const double c = sin3 * v.cos3 + cos3 * v.sin3;  // sin(4U + 3W)
    const double d = cos4 * v.cos4 - sin4 * v.sin4;  // cos(8U + 2W)
    const double sinW = sin5 * v.cos5 + cos5 * v.sin5;  // sin 1.7W
    const double cosW = cos5 * v.cos5 - sin5 * v.sin5;  // cos 1.7W
    const double sinU = sin6 * v.cos6 + cos6 * v.sin6;  // sin 2U
    const double cosU = cos6 * v.cos6 - sin6 * v.sin6;  // cos 2U
    double sinA, cosA, sinB, cosB;
    // Rounding can push a or b just past ±1; the library branch then takes over.
    TableSinCos(a, sinA, cosA);
    TableSinCos(b, sinB, cosB);
    const double first = cosA * cosW - sinA * sinW;   // cos(a + 1.7W)
    const double second = sinU * cosB + cosU * sinB;  // sin(2U + b)
    position[3 * i + 1] = 0.0625 * (first + second + 0.25 * c * d);
    texCoord[2 * i] = x + position[3 * i];
    texCoord[2 * i + 1] = z + position[3 * i + 2];
  }
}
