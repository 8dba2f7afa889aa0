// Any bytes as a .gm file, read in both layouts by the reader every mesh kind loads with (the
// strip, prop and room meshes do nothing more): no read or write outside the arrays, no undefined
// behaviour, and a load either fails with an empty mesh or yields arrays whose lengths match the
// counts, every index below V, and a file exactly the layout's size.
#include <cstddef>
#include <cstdint>

#include "assets/mesh_file.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Scratch().Write("Mesh.gm", data, size);
  for (MeshLayout layout : {MeshLayout::WithNormals, MeshLayout::WithoutNormals}) {
    MeshData mesh;
    const MeshFileStatus status = ReadMeshFile(path.c_str(), layout, mesh);
    if (!status.ok()) {
      Require(mesh.vertexCount == 0 && mesh.indexCount == 0 && mesh.positions.empty() && mesh.indices.empty());
      Require(!DescribeMeshFileStatus(status).empty());
      continue;
    }
    const uint64_t v = mesh.vertexCount;
    Require(MeshFileSize(layout, v, mesh.indexCount) == size);
    Require(mesh.positions.size() == 3 * v && mesh.texCoords.size() == 2 * v);
    Require(mesh.normals.size() == (layout == MeshLayout::WithNormals ? 3 * v : 0));
    Require(mesh.indices.size() == mesh.indexCount);
    for (uint32_t index : mesh.indices) Require(index < v);
  }
  return 0;
}
