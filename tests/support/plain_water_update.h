// WaterSurface::Update as its comment writes it, vertex by vertex with three Height calls each:
// what the unit test compares Update with and the bench times it against.
#pragma once
#include "render/water_surface.h"

inline void PlainWaterUpdate(WaterSurface& water, double t) {
  water.time = t;
  for (uint32_t v = 0; v < water.vertexCount; ++v) {
    const double x = water.positions[3 * v], z = water.positions[3 * v + 2];
    const double y = water.Height(x, z);
    const double dx = (water.Height(x + 0.0001, z) - y) * 10000;
    const double dz = (water.Height(x, z + 0.0001) - y) * 10000;
    water.positions[3 * v + 1] = y;
    water.normals[3 * v] = dx, water.normals[3 * v + 1] = 1, water.normals[3 * v + 2] = dz;
    water.texCoords[2 * v] = x + 0.25 * dx, water.texCoords[2 * v + 1] = z + 0.25 * dz;
  }
}
