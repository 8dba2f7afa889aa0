/*
 * Ties a mesh file's base name to its kind, and the kind to its class name, file layout and index
 * grouping. A caller such as CheckMeshFile first gets an entry from FindMeshKind, then passes the
 * entry's kind to the other functions. The table is constant, so calls leave no state behind.
 */
#include "assets/mesh_kinds_table.h"

// Similar names need not share a kind: Grid01 is Terrain, the other Grid meshes are FogGrid. If a
// name were listed twice, the first row would win.
const MeshKindEntry kMeshKindTable[] = {
    {"LightEXT00", MeshKind::Strip},     {"Cylinder00", MeshKind::Strip},
    {"Cylinder01", MeshKind::Strip},     {"Cylinder02", MeshKind::Strip},
    {"Step00", MeshKind::Strip},         {"Walls00", MeshKind::Strip},

    {"Altar00", MeshKind::Prop},         {"Column01", MeshKind::Prop},
    {"Cone00", MeshKind::Prop},          {"Hex00", MeshKind::Prop},
    {"Sphere00", MeshKind::Prop},        {"Sphere01", MeshKind::Prop},
    {"Tree00", MeshKind::Prop},          {"Bath00", MeshKind::Prop},
    {"Column00", MeshKind::Prop},

    {"Grid00", MeshKind::FogGrid},       {"Grid02", MeshKind::FogGrid},
    {"Grid03", MeshKind::FogGrid},       {"Grid04", MeshKind::FogGrid},

    {"Grid01", MeshKind::Terrain},       {"Mountain00", MeshKind::Terrain},

    {"BalconWalls00", MeshKind::Room},   {"EntryFlor00", MeshKind::Room},
    {"EntryRoof00", MeshKind::Room},     {"EntryFStairs00", MeshKind::Room},
    {"EntryDStairs00", MeshKind::Room},  {"EntryFWalls00", MeshKind::Room},
    {"EntryLWalls00", MeshKind::Room},   {"EntryRWalls00", MeshKind::Room},
    {"HallRoof00", MeshKind::Room},      {"HallFlor00", MeshKind::Room},
    {"HallLWalls00", MeshKind::Room},    {"HallRWalls00", MeshKind::Room},
    {"LargeFlor00", MeshKind::Room},     {"LargeRoof00", MeshKind::Room},
    {"LargeFWalls00", MeshKind::Room},   {"LargeBWalls00", MeshKind::Room},
    {"LargeLWalls00", MeshKind::Room},   {"LargeRWalls00", MeshKind::Room},
    {"LargeFStairs00", MeshKind::Room},  {"LargeDStairs00", MeshKind::Room},
    {"LargeLStairs00", MeshKind::Room},  {"LargeRStairs00", MeshKind::Room},
    {"UnderFlor00", MeshKind::Room},     {"UnderRoof00", MeshKind::Room},
    {"UnderFWalls00", MeshKind::Room},   {"UnderBWalls00", MeshKind::Room},
    {"UnderLWalls00", MeshKind::Room},   {"UnderRWalls00", MeshKind::Room},
    {"Intro00", MeshKind::Room},         {"Picture00", MeshKind::Room},
    // Second versions of two stair sets, also read as rooms.
    {"LargeDStairs01", MeshKind::Room},  {"LargeFStairs01", MeshKind::Room},

    {"Water00", MeshKind::Water},
};

// Follows the table by itself when rows are added.
const size_t kMeshKindTableSize = sizeof kMeshKindTable / sizeof kMeshKindTable[0];

// Compares whole names, case included, without folder or extension. The pointer returned is into
// the static table, so nobody frees it; null means the name is unknown.
const MeshKindEntry* FindMeshKind(std::string_view baseName) {
  for (const MeshKindEntry& entry : kMeshKindTable)
    if (baseName == entry.name) return &entry;
  return nullptr;
}

const char* MeshKindName(MeshKind kind) {
  switch (kind) {
    case MeshKind::Strip: return "StripMesh";
    case MeshKind::Prop: return "PropMesh";
    case MeshKind::Room: return "RoomMesh";
    case MeshKind::Terrain: return "TerrainMesh";
    case MeshKind::FogGrid: return "FogGridMesh";
    case MeshKind::Water: return "WaterSurface";
  }
  // Reached by a value that no case above names.
  return "?";
}

// The wrong layout shifts the expected size by 24 bytes a vertex, so ReadMeshFile reports
// WrongSize for any file with vertices.
MeshLayout MeshKindLayout(MeshKind kind) {
  return kind == MeshKind::Room ? MeshLayout::WithoutNormals : MeshLayout::WithNormals;
}

unsigned MeshKindIndexGroup(MeshKind kind) {
  switch (kind) {
    // 0 means no grouping to check; callers must test for it before dividing.
    case MeshKind::Strip: return 0;
    case MeshKind::Prop:
    case MeshKind::Room: return 4;
    // Triangles for Terrain, FogGrid and Water; a new kind lands here too unless it gets its own
    // case.
    default: return 3;
  }
}
