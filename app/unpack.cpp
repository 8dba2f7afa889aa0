#include "app/unpack.h"

#include <cstdio>
#include <cstdlib>

#include "app/asset_preparation.h"
#include "app/data_folder.h"
#include "app/load_assets.h"
#include "app/progress.h"
#include "app/renderer_warmup.h"
#include "app/window.h"
#include "assets/catalogue.h"
#include "assets/mesh_file.h"
#include "platform/message_box.h"

namespace {
constexpr char kDataArchive[] = "data.gm";
}  // namespace

bool UnpackArchive(const char* archivePath) {
  // Nothing is logged in the show, but a developer running it from a terminal learns why.
  std::string problem;
  if (!CreateTempDirectory(&problem)) {
    std::fprintf(stderr, "tharnovelle: %s\n", problem.c_str());
    return false;
  }
  const platform::ExtractionReport report =
      platform::ExtractArchive(archivePath, TempDirectoryFd(), platform::ExtractionLimits{}, &TempFilesCreated());
  if (!report.closedCleanly) {
    std::fprintf(stderr, "tharnovelle: %s: %s\n", archivePath, report.problem.c_str());
    return false;
  }
  SetMeshDirectory(TempDirectory() + "/data/");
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
