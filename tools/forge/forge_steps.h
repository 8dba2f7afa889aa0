// The forge's two step lists. `tharnovelle-forge build DIR` runs every build step in name order;
// each writes its part of the show's data (meshes and archive, pictures, music) into DIR,
// deterministically. `tharnovelle-forge preview DIR` runs every preview step in name order; each
// writes pictures a person can look at (mesh renders, a contact sheet of the pictures).
#pragma once
#include <filesystem>

enum class ForgeStepKind { Build, Preview };

struct ForgeStep {
  const char* name;  // steps run sorted by name, e.g. "10-meshes", "20-pictures", "30-music"
  bool (*run)(const std::filesystem::path& dir);  // false after printing what went wrong
  ForgeStep(ForgeStepKind kind, const char* name, bool (*run)(const std::filesystem::path&));
};

// Runs every step of a kind for `command DIR`; returns the exit code.
int RunForgeSteps(ForgeStepKind kind, int argc, char** argv);

#define FORGE_BUILD_STEP(id, name, fn) static ForgeStep forgeBuildStep_##id(ForgeStepKind::Build, name, fn)
#define FORGE_PREVIEW_STEP(id, name, fn) static ForgeStep forgePreviewStep_##id(ForgeStepKind::Preview, name, fn)
