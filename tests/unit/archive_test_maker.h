// Writes tar and ZIP archives for the extraction tests with libarchive's writers: they can hold
// what the forge's RAR writer refuses to write (absolute and ".." names, links, devices).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct TestArchiveEntry {
  enum class Kind { File, Folder, Symlink, Hardlink, Fifo, CharDevice };
  std::string name;
  Kind kind = Kind::File;
  std::string contentOrTarget;  // a file's bytes, or a link's target
};

enum class TestArchiveFormat { Tar, Zip };

// Writes the entries in order; false when libarchive refuses one.
bool WriteTestArchive(const std::filesystem::path& path, TestArchiveFormat format,
                      const std::vector<TestArchiveEntry>& entries);

// Every path below root (relative, '/'-separated, sorted), without following links.
std::vector<std::string> TreeBelow(const std::filesystem::path& root);
