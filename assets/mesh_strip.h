// StripMesh: a mesh drawn as one quad strip over all its indices, with normals (cylinders, the
// lamp, steps and walls).
#pragma once
#include "assets/mesh_file.h"

class StripMesh : public MeshData {
 public:
  // Reads MeshDirectory() + fileName (layout with normals); a bad file leaves an empty mesh.
  bool Load(const char* fileName);
  void Draw() const;
};
