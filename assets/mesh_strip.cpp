/*
 * Reads a mesh with normals and draws it as one quad strip.
 */
#include "assets/mesh_strip.h"

#include "assets/mesh_draw.h"

bool StripMesh::Load(const char* fileName) {
  return LoadMeshFile(fileName, MeshLayout::WithNormals, *this);
}

void StripMesh::Draw() const { DrawMeshArrays(*this, GL_QUAD_STRIP, true); }
