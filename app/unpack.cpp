#include "app/unpack.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/asset_preparation.h"
#include "app/data_folder.h"
#include "app/load_assets.h"
#include "app/progress.h"
#include "app/renderer_warmup.h"
#include "app/window.h"
#include "assets/catalogue.h"
#include "assets/mesh_file.h"
#include "assets/mesh_kinds_table.h"
#include "platform/message_box.h"

namespace {
constexpr char kDataArchive[] = "data.gm";
constexpr char kMeshFolder[] = "data/";
constexpr char kMeshExtension[] = ".gm";

// Whether the extraction wrote at least one of the show's meshes (data/NAME.gm of the mesh table).
bool YieldedAShowMesh(const std::vector<platform::CreatedEntry>& created) {
  const std::string_view folder = kMeshFolder, extension = kMeshExtension;
  for (const platform::CreatedEntry& entry : created) {
    const std::string_view path = entry.path;
    if (entry.isFolder || path.size() <= folder.size() + extension.size() || !path.starts_with(folder) ||
        !path.ends_with(extension))
      continue;
    if (FindMeshKind(path.substr(folder.size(), path.size() - folder.size() - extension.size()))) return true;
  }
  return false;
}
}  // namespace

bool UnpackArchive(const char* archivePath) {
  // Nothing is logged in the show, but a developer running it from a terminal learns why.
  std::string problem;
  if (!CreateTempDirectory(&problem)) {
    std::fprintf(stderr, "tharnovelle: %s\n", problem.c_str());
    return false;
  }
  platform::ExtractionLimits limits;
  limits.formats = platform::ArchiveFormats::RarOnly;  // data.gm is a RAR archive, nothing else
  const platform::ExtractionReport report =
      platform::ExtractArchive(archivePath, TempDirectoryFd(), limits, &TempFilesCreated());
  // Nothing is logged in the show, but a developer running it from a terminal learns why.
  if (!report.closedCleanly) {
    std::fprintf(stderr, "tharnovelle: %s: %s\n", archivePath, report.problem.c_str());
    return false;
  }
  // An archive that reads cleanly but holds none of the meshes would play a show without a mesh.
  if (!YieldedAShowMesh(TempFilesCreated())) {
    std::fprintf(stderr, "tharnovelle: %s: holds none of the show's meshes (%sNAME%s)\n", archivePath, kMeshFolder,
                 kMeshExtension);
    return false;
  }
  SetMeshDirectory(TempDirectory() + "/" + kMeshFolder);
  return true;
}

bool UnpackAndLoad() {
  // Fonts and pictures need no context: a second core builds them from here on.
  AssetPreparation preparation;
  if (!UnpackArchive(ShowDataPath(kDataArchive).c_str())) return false;
  ReportProgress(25);
  CreateRenderContext();
  ReportProgress(50);
  if (!CheckExtensions()) return false;
  ReportProgress(75);
  LoadAssets(preparation);
  WarmUpRenderer();  // behind the bar: the rows' first frames then find the renderer ready
  ReportProgress(100);
  return true;
}

void FailStartup() {
  platform::ShowMessageBox("Critical error while unpacking! Sorry...", "Error", platform::MessageIcon::Error);
  RemoveTempFiles();
  std::exit(0);
}
