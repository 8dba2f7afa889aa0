// RoomMesh: walls, floors, roofs and stairs, drawn as quads with positions and texture
// coordinates only. The file has no normals: the lighting normal is whatever the caller set with
// glNormal3d before the draw (one per wall, floor or roof).
#pragma once
#include "assets/mesh_file.h"

class RoomMesh : public MeshData {
 public:
  // Reads MeshDirectory() + fileName (layout without normals); a bad file leaves an empty mesh.
  bool Load(const char* fileName);
  void Draw() const;
};
