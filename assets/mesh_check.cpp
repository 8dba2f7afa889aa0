/*
 * Decides whether a .gm path is a mesh worth checking and, if so, whether the show could load and
 * draw it. CheckMeshFile looks the base name up in the kinds table, reads the file in that kind's
 * layout with ReadMeshFile, then tests the index count against the kind's primitive. The report
 * holds one line either way.
 */
#include "assets/mesh_check.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assets/mesh_file.h"
#include "assets/mesh_kinds_table.h"
#include "platform/binary_file.h"

bool IsMeshFileToCheck(const char* path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".gm") return false;
  static const char kRarSignature[6] = {'R', 'a', 'r', '!', 0x1a, 0x07};
  char start[sizeof kRarSignature] = {};
  BinaryFile file;
  // A file shorter than six bytes fails the size test, so memcmp compares only a fully read
  // buffer.
  if (file.OpenForReading(path) && file.Read(start, sizeof start) == sizeof start &&
      std::memcmp(start, kRarSignature, sizeof start) == 0)
    return false;
  return true;  // including files that cannot be opened: the check says why
}

bool CheckMeshFile(const char* path, std::string& report) {
  const std::string name = std::filesystem::path(path).stem().string();
  // The match is exact: "data/Grid01.gm" finds Grid01, "grid01.gm" finds nothing.
  const MeshKindEntry* entry = FindMeshKind(name);
  if (!entry) {
    report = "no mesh of the show is called " + name;
    return false;
  }
  MeshData mesh;
  const MeshFileStatus status = ReadMeshFile(path, MeshKindLayout(entry->kind), mesh);
  if (!status.ok()) {
    report = std::string(MeshKindName(entry->kind)) + ": " + DescribeMeshFileStatus(status);
    return false;
  }
  char line[160];
  const unsigned group = MeshKindIndexGroup(entry->kind);
  // Group 0 must be ruled out first, since a remainder by zero is undefined. With quads, I=10
  // leaves 2 and fails; I=0 passes.
  if (group != 0 && mesh.indexCount % group != 0) {
    std::snprintf(line, sizeof line, "%s: I=%u is not a multiple of %u (%s)",
                  MeshKindName(entry->kind), mesh.indexCount, group,
                  group == 4 ? "quads" : "triangles");
    report = line;
    return false;
  }
  std::snprintf(line, sizeof line, "%s V=%u I=%u", MeshKindName(entry->kind), mesh.vertexCount,
                mesh.indexCount);
  report = line;
  return true;
}
