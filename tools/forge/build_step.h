// `tharnovelle-forge build DIR` runs every registered build step in name order; each step writes
// its part of the show's data (meshes and archive, pictures, music) into DIR deterministically.
#pragma once
#include <filesystem>

struct ForgeBuildStep {
  const char* name;  // steps run sorted by name, e.g. "10-meshes", "20-pictures", "30-music"
  bool (*run)(const std::filesystem::path& dir);  // false after printing what went wrong
  ForgeBuildStep(const char* name, bool (*run)(const std::filesystem::path&));
};

#define FORGE_BUILD_STEP(id, name, fn) static ForgeBuildStep forgeBuildStep_##id(name, fn)
