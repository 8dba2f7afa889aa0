// `pack OUT.rar FILE|DIR…`: writes a stored RAR 4 archive of the given files and folders. Each
// argument keeps its own name as the top of its path; a folder brings everything below it, in
// byte order of the names, each folder before what it holds, so the archive is the same bytes on
// every machine.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/common/whole_file.h"
#include "tools/forge/archive/rar_writer.h"
#include "tools/forge/commands.h"

namespace fs = std::filesystem;

namespace {

// Adds `path` under the archive name `name`, and for a folder everything below it.
bool AddTree(const fs::path& path, const std::string& name, std::vector<RarEntry>* entries) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error) {
    std::fprintf(stderr, "pack: %s: %s\n", path.c_str(), error.message().c_str());
    return false;
  }
  if (fs::is_regular_file(status)) {
    RarEntry entry{.name = name};
    if (!ReadWholeFile(path, &entry.bytes)) {
      std::fprintf(stderr, "pack: cannot read %s\n", path.c_str());
      return false;
    }
    entries->push_back(std::move(entry));
    return true;
  }
  if (!fs::is_directory(status)) {
    // Links and special files are what a safe reader refuses, so they never go in.
    std::fprintf(stderr, "pack: %s is neither a file nor a folder\n", path.c_str());
    return false;
  }
  entries->push_back({.name = name, .isFolder = true});
  std::vector<std::string> children;
  for (const fs::directory_entry& child : fs::directory_iterator(path, error))
    children.push_back(child.path().filename().string());
  if (error) {
    std::fprintf(stderr, "pack: cannot list %s: %s\n", path.c_str(), error.message().c_str());
    return false;
  }
  std::sort(children.begin(), children.end());
  for (const std::string& child : children)
    if (!AddTree(path / child, name + "/" + child, entries)) return false;
  return true;
}

}  // namespace

int RunPack(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tharnovelle-forge pack OUT.rar FILE|DIR...\n");
    return 2;
  }
  std::vector<RarEntry> entries;
  std::set<std::string> tops;
  for (int i = 2; i < argc; ++i) {
    const fs::path path = fs::path(argv[i]).lexically_normal();
    std::string top = path.filename().string();
    if (top.empty()) top = path.parent_path().filename().string();  // "dir/" normalises to "dir/"
    if (top.empty() || top == "." || top == "..") {
      std::fprintf(stderr, "pack: cannot name %s inside the archive\n", argv[i]);
      return 1;
    }
    if (!tops.insert(top).second) {
      std::fprintf(stderr, "pack: two arguments are both called %s\n", top.c_str());
      return 1;
    }
    if (!AddTree(path, top, &entries)) return 1;
  }
  std::string error;
  if (!WriteRarArchive(argv[1], entries, &error)) {
    std::fprintf(stderr, "pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
