// The form every forged mesh is built in before it becomes a .gm file: vertices with a position,
// a normal and a texture coordinate, and an index list grouped the way the mesh's kind draws it
// (one quad strip, quads of four, or triangles of three). MakeMeshData is the only step that
// knows the file's arrays.
#pragma once
#include <cstdint>
#include <vector>

#include "assets/mesh_file.h"
#include "base/vec3.h"

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  double s = 0, t = 0;  // texture coordinate
};

struct Box3 {
  Vec3 min, max;
};

class MeshBuilder {
 public:
  uint32_t Add(Vec3 position, Vec3 normal, double s, double t);
  // Quads and triangles are wound counter-clockwise seen from the side they face.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // One more vertex pair of a quad strip.
  void StripPair(uint32_t a, uint32_t b);

  const std::vector<MeshVertex>& vertices() const { return vertexList; }
  const std::vector<uint32_t>& indices() const { return indexList; }
  std::vector<MeshVertex>& vertices() { return vertexList; }
  // Smallest box holding every vertex; all zero for an empty mesh.
  Box3 Bounds() const;

 private:
  std::vector<MeshVertex> vertexList;
  std::vector<uint32_t> indexList;
};

// The arrays of a .gm file; the normals are left out for MeshLayout::WithoutNormals.
MeshData MakeMeshData(const MeshBuilder& mesh, MeshLayout layout);
