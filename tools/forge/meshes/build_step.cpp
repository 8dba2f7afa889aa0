// The forge's mesh step: `build DIR` makes all 54 meshes and packs them, under the folder "data",
// into DIR/data.gm. The .gm files themselves never land in DIR: the show reads them only from
// the archive.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/forge/archive/rar_writer.h"
#include "tools/forge/meshes/table.h"
#include "tools/forge/steps.h"

bool BuildMeshes(const std::filesystem::path& dir) {
  std::vector<MeshFile> files;
  std::string error;
  if (!ForgeMeshFiles(&files, &error)) {
    std::fprintf(stderr, "meshes: %s\n", error.c_str());
    return false;
  }
  std::vector<RarEntry> entries;
  entries.push_back({.name = "data", .isFolder = true});
  size_t bytes = 0;
  for (MeshFile& file : files) {
    bytes += file.bytes.size();
    entries.push_back({.name = "data/" + file.fileName, .bytes = std::move(file.bytes)});
  }
  const std::filesystem::path archive = dir / "data.gm";
  if (!WriteRarArchive(archive, entries, &error)) {
    std::fprintf(stderr, "meshes: cannot write %s: %s\n", archive.c_str(), error.c_str());
    return false;
  }
  std::printf("meshes: %zu meshes, %zu bytes, in %s\n", files.size(), bytes, archive.c_str());
  return true;
}
