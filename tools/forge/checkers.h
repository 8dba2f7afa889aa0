// `tharnovelle-forge check FILE…` hands each file to the checkers of its extension, in the order
// of the table in check.cpp, until one takes it. A checker declines a file that is not its kind,
// so two kinds can share an extension: data.gm is a RAR archive (signature "Rar!\x1a\x07") while
// mesh files also end in .gm, so the archive checker looks at the signature and declines the
// rest, which the mesh checker then takes.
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
  CheckResult (*check)(const std::filesystem::path& file, std::string& report);
};

// ---- The checkers, by where they live ----

CheckResult CheckArchive(const std::filesystem::path& file, std::string& report);  // check_archive.cpp
CheckResult CheckJpeg(const std::filesystem::path& file, std::string& report);     // check_jpeg.cpp
CheckResult CheckMesh(const std::filesystem::path& file, std::string& report);     // check_mesh.cpp
