// `preview DIR`: writes pictures of the show's data for people to look at, by running every
// preview step.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/forge/preview_step.h"
#include "tools/forge/command.h"

namespace {
// A function-local static is built on first call, so steps constructed during static
// initialization can register whichever source file is initialized first.
std::vector<const ForgePreviewStep*>& Steps() {
  static std::vector<const ForgePreviewStep*> steps;
  return steps;
}

int RunPreview(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tharnovelle-forge preview DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "preview: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  std::vector<const ForgePreviewStep*> steps = Steps();
  // Registration order can vary with link order, so sorting by name fixes the run order. The
  // comparison is by character: "100-a" would run before "20-b".
  std::sort(steps.begin(), steps.end(),
            [](const ForgePreviewStep* a, const ForgePreviewStep* b) { return std::strcmp(a->name, b->name) < 0; });
  for (const ForgePreviewStep* step : steps) {
    if (!step->run(dir)) {
      std::fprintf(stderr, "preview: step %s failed\n", step->name);
      return 1;
    }
  }
  return 0;
}
}  // namespace

ForgePreviewStep::ForgePreviewStep(const char* n, bool (*r)(const std::filesystem::path&)) : name(n), run(r) {
  // Only the pointer is kept, so a step has to stay alive and in place until RunPreview has
  // finished.
  Steps().push_back(this);
}

FORGE_COMMAND(preview, "preview", "DIR", "render every mesh and a contact sheet of the pictures into DIR", RunPreview);
