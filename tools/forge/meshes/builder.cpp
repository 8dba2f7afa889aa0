/*
 * Collects a mesh as one vertex list and one index list, then flattens both into the arrays of a
 * mesh file. Vertices are added first, and the numbers Add returns are what the quad, triangle and
 * strip calls take. Those calls only append indices and record no grouping, so one mesh must keep
 * to one kind.
 */
#include "tools/forge/meshes/builder.h"

#include <algorithm>

// Equal vertices are not merged, so a corner shared by two faces can carry a normal for each. The
// first call returns 0.
uint32_t MeshBuilder::Add(Vec3 position, Vec3 normal, double s, double t) {
  vertexList.push_back({position, normal, s, t});
  return static_cast<uint32_t>(vertexList.size() - 1);
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  indexList.insert(indexList.end(), {a, b, c, d});
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  indexList.insert(indexList.end(), {a, b, c});
}

// Each pair after the first closes one quad with the pair before it: three pairs, six indices,
// give two quads.
void MeshBuilder::StripPair(uint32_t a, uint32_t b) { indexList.insert(indexList.end(), {a, b}); }

Box3 MeshBuilder::Bounds() const {
  if (vertexList.empty()) return {};
  // Starts from a real vertex rather than zero, so a mesh spanning x = 3 to 5 gets min.x 3, not 0.
  Box3 box{vertexList[0].position, vertexList[0].position};
  for (const MeshVertex& vertex : vertexList) {
    const Vec3 p = vertex.position;
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

MeshData MakeMeshData(const MeshBuilder& mesh, MeshLayout layout) {
  MeshData data;
  // Counts vertices, not numbers: four vertices give vertexCount 4, twelve position values and
  // eight texture values.
  data.vertexCount = static_cast<uint32_t>(mesh.vertices().size());
  data.indexCount = static_cast<uint32_t>(mesh.indices().size());
  data.positions.reserve(3 * mesh.vertices().size());
  data.texCoords.reserve(2 * mesh.vertices().size());
  for (const MeshVertex& vertex : mesh.vertices()) {
    data.positions.insert(data.positions.end(), {vertex.position.x, vertex.position.y, vertex.position.z});
    if (layout == MeshLayout::WithNormals)
      data.normals.insert(data.normals.end(), {vertex.normal.x, vertex.normal.y, vertex.normal.z});
    data.texCoords.insert(data.texCoords.end(), {vertex.s, vertex.t});
  }
  data.indices = mesh.indices();
  return data;
}
