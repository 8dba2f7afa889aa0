// The tables of build and preview steps, and the `build DIR` and `preview DIR` commands that run
// them.
#include "tools/forge/steps.h"

#include <cstdio>

#include "tools/forge/commands.h"

namespace {

// Numbered in the order they run; a failing step is named in the error.
const ForgeStep kBuildSteps[] = {
    {"10-meshes", BuildMeshes},
    {"20-pictures", BuildPictures},
    {"30-music", BuildMusic},
};

const ForgeStep kPreviewSteps[] = {
    {"10-meshes", PreviewMeshes},
    {"20-pictures", PreviewPictures},
};

}  // namespace

std::span<const ForgeStep> ForgeBuildSteps() { return kBuildSteps; }
std::span<const ForgeStep> ForgePreviewSteps() { return kPreviewSteps; }

int RunForgeSteps(std::span<const ForgeStep> steps, int argc, char** argv) {
  const char* command = argv[0];
  if (argc != 2) {
    std::fprintf(stderr, "usage: tharnovelle-forge %s DIR\n", command);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot create %s: %s\n", command, dir.c_str(), error.message().c_str());
    return 1;
  }
  for (const ForgeStep& step : steps) {
    if (!step.run(dir)) {
      std::fprintf(stderr, "%s: step %s failed\n", command, step.name);
      return 1;
    }
  }
  return 0;
}

int RunBuild(int argc, char** argv) { return RunForgeSteps(kBuildSteps, argc, argv); }
int RunPreview(int argc, char** argv) { return RunForgeSteps(kPreviewSteps, argc, argv); }
