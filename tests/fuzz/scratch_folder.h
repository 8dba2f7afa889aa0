// A private folder for the files a fuzz target hands to loaders that read from disk: made once
// per process with mkdtemp (in /dev/shm when it is there, so each input costs no disk write) and
// removed with what it holds when the process ends.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* parent = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(parent) + "/tharnovelle_fuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes the bytes as the file `name` inside the folder; returns its full path.
  std::string Write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string file = path + "/" + name;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);
    return file;
  }

  std::string path;
};

// The one scratch folder of this process, removed at exit.
inline const ScratchFolder& Scratch() {
  static ScratchFolder folder;
  return folder;
}

// abort() when a property a target checks does not hold: libFuzzer keeps the input.
inline void Require(bool condition) {
  if (!condition) std::abort();
}
