// Makes a folder the current directory for as long as it lives (the show reads images/ and
// data.gm relative to it), then goes back, also when an assertion ends the test early.
#pragma once
#include <filesystem>

class InDirectory {
 public:
  explicit InDirectory(const std::filesystem::path& dir) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(previous); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::filesystem::path previous;
};
