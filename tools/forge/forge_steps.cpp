// `build DIR` and `preview DIR`: each runs its list of steps in name order.
#include "tools/forge/forge_steps.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/forge/command.h"

namespace {

// The lists are local statics, built on the first call, because ForgeStep constructors run during
// static initialisation, where the order between source files isn't fixed. At namespace scope, a
// step could register into a list not yet constructed.
std::vector<const ForgeStep*>& Steps(ForgeStepKind kind) {
  static std::vector<const ForgeStep*> build, preview;
  return kind == ForgeStepKind::Build ? build : preview;
}

int RunBuild(int argc, char** argv) { return RunForgeSteps(ForgeStepKind::Build, argc, argv); }
int RunPreview(int argc, char** argv) { return RunForgeSteps(ForgeStepKind::Preview, argc, argv); }

}  // namespace

ForgeStep::ForgeStep(ForgeStepKind kind, const char* n, bool (*r)(const std::filesystem::path&))
    : name(n), run(r) {
  // Only the address is kept, so a step must outlive every run; the macros make each one a static
  // object.
  Steps(kind).push_back(this);
}

int RunForgeSteps(ForgeStepKind kind, int argc, char** argv) {
  const char* command = argv[0];
  if (argc != 2) {
    std::fprintf(stderr, "usage: tharnovelle-forge %s DIR\n", command);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // A directory that already exists is not an error, so a run can be repeated into the same DIR.
  if (error) {
    std::fprintf(stderr, "%s: cannot create %s: %s\n", command, dir.c_str(), error.message().c_str());
    return 1;
  }
  std::vector<const ForgeStep*> steps = Steps(kind);
  // Registration order can vary with linking, so the names decide. They compare as text:
  // "10-meshes" precedes "20-pictures", but "100-x" would too.
  std::sort(steps.begin(), steps.end(),
            [](const ForgeStep* a, const ForgeStep* b) { return std::strcmp(a->name, b->name) < 0; });
  for (const ForgeStep* step : steps) {
    // The first failure ends the run, since later steps may not assume it succeeded; what earlier
    // steps wrote stays in DIR.
    if (!step->run(dir)) {
      std::fprintf(stderr, "%s: step %s failed\n", command, step->name);
      return 1;
    }
  }
  return 0;
}

FORGE_COMMAND(build, "build", "DIR", "write data.gm, images/ and the two MP3 files into DIR", RunBuild);
FORGE_COMMAND(preview, "preview", "DIR", "render every mesh and a contact sheet of the pictures into DIR",
              RunPreview);
