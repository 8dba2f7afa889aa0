// Any bytes through `tharnovelle-forge check`, the command people run on data they made or were
// sent: the first byte chooses the file's name, and so which checkers see it (a picture, the
// data.gm archive, or one of the show's meshes by name, which fixes its kind and layout); the rest
// is the file. The command must end with status 0 or 1, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/mesh_kinds_table.h"
#include "tests/fuzz/scratch_folder.h"
#include "tools/forge/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t choice = data[0] % (2 + kMeshKindTableSize);
  const std::string name = choice == 0   ? "picture.jpg"
                           : choice == 1 ? "data.gm"
                                         : std::string(kMeshKindTable[choice - 2].name) + ".gm";
  std::string path = Scratch().Write(name, data + 1, size - 1);
  char command[] = "check";
  char* argv[] = {command, path.data(), nullptr};
  const int status = RunCheck(2, argv);
  Require(status == 0 || status == 1);
  return 0;
}
