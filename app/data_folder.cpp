#include "app/data_folder.h"

#include <sys/stat.h>

#include <filesystem>

// The share folder as seen from the folder the programs are installed in (set by the build from
// its install directories; this is the layout of every usual prefix).
#ifndef THARNOVELLE_DATA_FROM_BIN
#define THARNOVELLE_DATA_FROM_BIN "../share/tharnovelle"
#endif

namespace {
std::string dataFolder;  // "" (the start folder) or a path ending in '/'

bool IsFile(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}
bool IsFolder(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}
}  // namespace

bool FolderHoldsShowData(const std::string& folder) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  return IsFile(prefix + "data.gm") && IsFolder(prefix + "images") && IsFile(prefix + "music00.mp3") &&
         IsFile(prefix + "music01.mp3");
}

std::string InstalledDataFolder(const std::string& executableFolder) {
  if (executableFolder.empty()) return {};
  const std::filesystem::path share =
      (std::filesystem::path(executableFolder) / THARNOVELLE_DATA_FROM_BIN).lexically_normal();
  std::string text = share.string();
  if (text.back() != '/') text += '/';
  return text;
}

std::string FindShowData(const std::string& executableFolder) {
  if (FolderHoldsShowData("")) return {};
  const std::string installed = InstalledDataFolder(executableFolder);
  if (!installed.empty() && FolderHoldsShowData(installed)) return installed;
  return {};
}

void UseShowDataFrom(const std::string& folder) { dataFolder = folder; }

const std::string& ShowDataFolder() { return dataFolder; }

std::string ShowDataPath(const std::string& name) { return dataFolder + name; }
