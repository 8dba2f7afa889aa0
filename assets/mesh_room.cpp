/*
 * Reads a mesh without normals and draws it as separate quads.
 */
#include "assets/mesh_room.h"

#include "assets/mesh_draw.h"

bool RoomMesh::Load(const char* fileName) {
  return LoadMeshFile(fileName, MeshLayout::WithoutNormals, *this);
}

void RoomMesh::Draw() const { DrawMeshArrays(*this, GL_QUADS, false); }
