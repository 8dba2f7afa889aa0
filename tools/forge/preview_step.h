// `tharnovelle-forge preview DIR` runs every registered preview step in name order; each step
// writes pictures a person can look at (mesh renders, a contact sheet of the pictures) into DIR.
#pragma once
#include <filesystem>

struct ForgePreviewStep {
  const char* name;  // steps run sorted by name, e.g. "10-meshes", "20-pictures"
  bool (*run)(const std::filesystem::path& dir);  // false after printing what went wrong
  ForgePreviewStep(const char* name, bool (*run)(const std::filesystem::path&));
};

#define FORGE_PREVIEW_STEP(id, name, fn) static ForgePreviewStep forgePreviewStep_##id(name, fn)
