// The show's 54 mesh files (the 52 the catalogue loads, and LargeDStairs01 and LargeFStairs01,
// which only the clean-up list names): each one's generator and a line on what it is, and the
// step that turns them into .gm files with the show's own writer.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/forge/meshes/builder.h"

struct MeshRecipe {
  const char* name;  // file base name: data/NAME.gm
  const char* what;  // one line for people (docs/meshes.md, the previews)
  MeshBuilder (*make)();
};

// All of them, in byte order of their names.
std::span<const MeshRecipe> MeshRecipes();

// One finished file: "Grid01.gm" and its bytes.
struct MeshFile {
  std::string fileName{};
  std::vector<uint8_t> bytes{};
};

// Makes every mesh and writes each with WriteMeshFile in its kind's layout (from the show's name
// to kind table), after checking that its indices group into its kind's primitives. All 54, in
// MeshRecipes() order; false with the reason in *error at the first failure.
bool ForgeMeshFiles(std::vector<MeshFile>* files, std::string* error);
