// Writes tar and ZIP archives for the extraction tests with libarchive's writers: they can hold
// what the forge's RAR writer refuses to write (absolute and ".." names, links, devices).
#pragma once
#include <cstdint>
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

// One file header of a RAR 4 archive written as it is given, for what the forge's writer refuses
// to write: unsafe names, Unix links (host OS 3 with the link's mode, the target as its data),
// wrong CRCs.
struct RawRarEntry {
  std::string name;                // stored as given ('/' is not turned into '\')
  std::string data;                // stored as the entry's data
  uint8_t hostOs = 2;              // 2 Windows, 3 Unix
  uint32_t attributes = 0x20;      // DOS attributes, or a Unix mode for host OS 3
  uint16_t extraFlags = 0;         // e.g. 0x00E0 for a folder
  bool flipDataByte = false;       // flips the first data byte after the CRC-32 was taken
};

// Marker, main header, the entries' file headers with their data, end block; every header CRC
// sealed.
std::vector<uint8_t> BuildRawRarArchive(const std::vector<RawRarEntry>& entries);

// A RAR 5 archive of stored entries (no library writes one): main header, one file header per
// entry (a folder when isFolder, with its CRC-32 otherwise), the data, the end header.
std::vector<uint8_t> BuildRar5Archive(const std::vector<TestArchiveEntry>& entries);
