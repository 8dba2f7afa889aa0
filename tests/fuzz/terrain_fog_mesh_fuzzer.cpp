// Any bytes as the file of a terrain mesh (the meadow's ground and hills) and of a fog grid (the
// beam chamber's floor and ceiling), through each kind's Load and the work each does every frame
// on the loaded arrays: Reshape for the terrain; ClearFog, AddBeamFog and AddColumnShadows for the
// fog grid. Coordinates from a file can be anything (NaN, infinities, 1e308), so this is where a
// table lookup indexed by a coordinate would go wrong.
#include <cstddef>
#include <cstdint>

#include "assets/mesh_beam_projector.h"
#include "assets/mesh_file.h"
#include "assets/mesh_fog_grid.h"
#include "assets/mesh_terrain.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Scratch().Write("Mesh.gm", data, size);
  SetMeshDirectory(Scratch().path);

  TerrainMesh terrain;
  if (terrain.Load("Mesh.gm")) {
    // The meadow scrolls by its walk and sway; the colonnade puts it back at (0, 0).
    const double offsets[2][2] = {{0.0, 0.0}, {0.37, -12.5}};
    for (const auto& offset : offsets) {
      terrain.Reshape(offset[0], offset[1]);
      Require(terrain.positions.size() == 3ull * terrain.vertexCount);
    }
  } else {
    Require(terrain.vertexCount == 0 && terrain.positions.empty());
  }

  FogGridMesh grid;
  const bool loaded = grid.Load("Mesh.gm");
  Require(grid.fog.size() == grid.vertexCount);
  Require(loaded || grid.vertexCount == 0);
  BeamProjector projector;
  for (double phase : {0.0, 1.3}) {
    projector.SetPose(0.0, 0.6, -0.5, phase);
    grid.ClearFog();
    grid.AddBeamFog(projector);
    grid.AddColumnShadows(0.2, 0.6, -0.5);
  }
  return 0;
}
