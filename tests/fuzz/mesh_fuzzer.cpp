// Any bytes as a .gm file, read in both layouts: no read or write outside the arrays, no
// undefined behaviour, and a load either fails with an empty mesh or yields arrays whose lengths
// match the counts, every index below V, and a file exactly the layout's size.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "assets/mesh_file.h"

namespace {
// The loader reads files, so each input goes through one scratch file, removed at exit.
struct ScratchFile {
  char path[64] = {};
  ScratchFile() { std::snprintf(path, sizeof path, "/tmp/mesh_fuzzer_%d.gm", static_cast<int>(getpid())); }
  ~ScratchFile() { unlink(path); }
};

const char* ScratchPath() {
  static ScratchFile scratch;
  return scratch.path;
}

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(ScratchPath(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  for (MeshLayout layout : {MeshLayout::WithNormals, MeshLayout::WithoutNormals}) {
    MeshData mesh;
    const MeshFileStatus status = ReadMeshFile(ScratchPath(), layout, mesh);
    if (!status.ok()) {
      Check(mesh.vertexCount == 0 && mesh.indexCount == 0 && mesh.positions.empty() &&
            mesh.indices.empty());
      continue;
    }
    const uint64_t v = mesh.vertexCount;
    Check(MeshFileSize(layout, v, mesh.indexCount) == size);
    Check(mesh.positions.size() == 3 * v && mesh.texCoords.size() == 2 * v);
    Check(mesh.normals.size() == (layout == MeshLayout::WithNormals ? 3 * v : 0));
    Check(mesh.indices.size() == mesh.indexCount);
    for (uint32_t index : mesh.indices) Check(index < v);
  }
  return 0;
}
