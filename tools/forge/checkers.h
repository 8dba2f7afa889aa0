// `tharnovelle-forge check FILE…` hands each file to the checkers registered for its extension.
//
// Each checker file defines one FileChecker at namespace scope with FORGE_FILE_CHECKER. Checkers
// of one extension are tried in `order` (lower first) until one takes the file; a checker
// declines a file that is not its kind, so two kinds can share an extension: data.gm is a RAR
// archive (signature "Rar!\x1a\x07") while mesh files also end in .gm, so the archive checker
// (order 10) looks at the signature and declines the rest, which the mesh checker (order 20)
// then takes.
#pragma once
#include <filesystem>
#include <string>

enum class CheckResult {
  Passed,    // the file is sound; `report` says what it holds ("512x512")
  Failed,    // the file is broken; `report` says why, in the loader's own words
  Declined,  // not this checker's kind of file: let the next one try
};

struct FileChecker {
  const char* extension;  // with the dot, lower case: ".jpg"
  int order;              // among checkers of one extension, lower goes first
  CheckResult (*check)(const std::filesystem::path& file, std::string& report);
  FileChecker(const char* extension, int order, CheckResult (*check)(const std::filesystem::path&, std::string&));
};

#define FORGE_FILE_CHECKER(id, extension, order, fn) static FileChecker forgeFileChecker_##id(extension, order, fn)
