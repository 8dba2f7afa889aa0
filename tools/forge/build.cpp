// `build DIR`: writes the show's whole data set into DIR by running every build step.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/forge/build_step.h"
#include "tools/forge/command.h"

namespace {
// Steps register from constructors of static objects, whose order across source files is
// unspecified; a function-local static is built on first use, so the list exists whenever a step
// registers.
std::vector<const ForgeBuildStep*>& Steps() {
  static std::vector<const ForgeBuildStep*> steps;
  return steps;
}

int RunBuild(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tharnovelle-forge build DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "build: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
    return 1;
  }
  // Sorting a copy makes the order independent of registration. strcmp compares bytes, not
  // numbers: "100-x" would run before "20-x".
  std::vector<const ForgeBuildStep*> steps = Steps();
  std::sort(steps.begin(), steps.end(),
            [](const ForgeBuildStep* a, const ForgeBuildStep* b) { return std::strcmp(a->name, b->name) < 0; });
  for (const ForgeBuildStep* step : steps) {
    if (!step->run(dir)) {
      std::fprintf(stderr, "build: step %s failed\n", step->name);
      return 1;
    }
  }
  return 0;
}
}  // namespace

// Stores only a pointer to this object, so a step must outlive the build, as the static ones from
// FORGE_BUILD_STEP do.
ForgeBuildStep::ForgeBuildStep(const char* n, bool (*r)(const std::filesystem::path&)) : name(n), run(r) {
  Steps().push_back(this);
}

FORGE_COMMAND(build, "build", "DIR", "write data.gm, images/ and the two MP3 files into DIR", RunBuild);
