// Meshes for `check`: the kind from the file's base name (the catalogue's table), read with that
// kind's loader; reports "<kind> V=<n> I=<n>" or the loader's reason. data.gm, the RAR archive
// with the same extension, is left to the archive checker.
#include "assets/mesh_check.h"
#include "tools/forge/checkers.h"

CheckResult CheckMesh(const std::filesystem::path& file, std::string& report) {
  if (!IsMeshFileToCheck(file.c_str())) return CheckResult::Declined;
  return CheckMeshFile(file.c_str(), report) ? CheckResult::Passed : CheckResult::Failed;
}
