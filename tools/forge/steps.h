// The forge's two lists of steps, in the order they run (steps.cpp holds both tables).
// `tharnovelle-forge build DIR` runs every build step: each writes its part of the show's data
// (meshes and archive, pictures, music) into DIR, deterministically. `tharnovelle-forge preview
// DIR` runs every preview step: each writes pictures a person can look at (mesh renders, a
// contact sheet of the pictures). A new step is a function declared here and one row there.
#pragma once
#include <filesystem>
#include <span>

struct ForgeStep {
  const char* name;  // named in the message when the step fails
  bool (*run)(const std::filesystem::path& dir);  // false after printing what went wrong
};

std::span<const ForgeStep> ForgeBuildSteps();
std::span<const ForgeStep> ForgePreviewSteps();

// Runs the steps in order for `COMMAND DIR` (argv[0] is the command), creating DIR first and
// stopping at the first step that fails; returns the exit code.
int RunForgeSteps(std::span<const ForgeStep> steps, int argc, char** argv);

// ---- The steps, by where they live ----

bool BuildMeshes(const std::filesystem::path& dir);      // meshes/build_step.cpp
bool BuildPictures(const std::filesystem::path& dir);    // pictures/steps.cpp
bool BuildMusic(const std::filesystem::path& dir);       // music/build.cpp
bool PreviewMeshes(const std::filesystem::path& dir);    // meshes/preview_step.cpp
bool PreviewPictures(const std::filesystem::path& dir);  // pictures/steps.cpp
