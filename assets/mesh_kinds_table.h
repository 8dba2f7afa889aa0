// Which mesh kind reads which .gm file, by the file's base name. The catalogue loads each name
// with its kind and the forge checks and makes files with the same table, so the two agree on
// every file's layout and primitive.
#pragma once
#include <cstddef>
#include <string_view>

#include "assets/mesh_file.h"

enum class MeshKind { Strip, Prop, Room, Terrain, FogGrid, Water };

struct MeshKindEntry {
  const char* name;  // file base name, e.g. "Cylinder00" for data/Cylinder00.gm
  MeshKind kind;
};

// Every mesh file of the show, in the catalogue's load order within each kind.
extern const MeshKindEntry kMeshKindTable[];
extern const size_t kMeshKindTableSize;

// The entry for a base name (no folder, no ".gm"), or nullptr when the show has no such mesh.
const MeshKindEntry* FindMeshKind(std::string_view baseName);

// The class that draws a kind: "StripMesh", "PropMesh", … "WaterSurface".
const char* MeshKindName(MeshKind kind);

// RoomMesh files have no normals; every other kind's do.
MeshLayout MeshKindLayout(MeshKind kind);

// Indices per primitive: 4 for quads, 3 for triangles, 0 for the one quad strip (any count).
unsigned MeshKindIndexGroup(MeshKind kind);
