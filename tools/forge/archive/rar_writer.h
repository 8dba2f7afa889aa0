// Writes RAR 4.x archives of stored (uncompressed) entries: no library writes RAR, and the show's
// data.gm must be one. The same entries always give the same bytes (a fixed time stamp, no
// host-dependent field), so the forge's data is reproducible.
//
// Layout (all integers little-endian; "CRC" is the low 16 bits of CRC-32 over the block's header
// from its type byte to its end):
//
//   marker block        52 61 72 21 1A 07 00                       "Rar!\x1a\x07\0"
//   main header (13)    CRC:2  type 0x73:1  flags:2  size 13:2  reserved:2  reserved:4
//   per entry:
//   file header (32+N)  CRC:2  type 0x74:1  flags:2  size:2
//                       packed size:4  unpacked size:4  host OS:1  file CRC-32:4  DOS time:4
//                       version 20:1  method 0x30 (stored):1  name length N:2  attributes:4
//                       name:N ('\' separates folders)
//   file data           packed size bytes, stored as they are
//   end block (7)       CRC:2  type 0x7B:1  flags 0x4000:2  size 7:2
//
// File header flags: 0x8000 "a data area follows" (always set for file headers), 0x00E0 "this
// entry is a folder". Host OS is Windows (2), so the attributes are DOS ones: 0x20 for a file,
// 0x10 for a folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RarEntry {
  std::string name{};            // archive path with '/', e.g. "data/Grid01.gm"; no leading '/', no ".."
  std::vector<uint8_t> bytes{};  // the file's content; empty for a folder
  bool isFolder = false;         // folders get their own entries, before what they hold
};

// Writes the entries, in the given order, to out. False (with the reason in *error, if given) on
// a name the format or a safe reader cannot take, a file of 4 GiB or more, or a write failure.
bool WriteRarArchive(const std::filesystem::path& out, const std::vector<RarEntry>& entries,
                     std::string* error);

// The same archive as bytes in memory (what WriteRarArchive writes).
bool BuildRarArchive(const std::vector<RarEntry>& entries, std::vector<uint8_t>* archive,
                     std::string* error);

// Block constants, shared with the gesture block and the checks.
inline constexpr uint8_t kRarMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
inline constexpr uint8_t kRarMainHeaderType = 0x73;
inline constexpr uint8_t kRarFileHeaderType = 0x74;
inline constexpr uint8_t kRarEndBlockType = 0x7B;
inline constexpr uint16_t kRarMainHeaderSize = 13;
inline constexpr uint16_t kRarMainEncryptedHeaders = 0x0080;  // main header flag: headers encrypted

// CRC-32 (polynomial 0xEDB88320, as zlib), continuing from crc (0 to start).
uint32_t RarCrc32(uint32_t crc, const uint8_t* data, size_t size);

// Appends a complete main header with the given flags (marker not included).
void AppendRarMainHeader(std::vector<uint8_t>* out, uint16_t flags);
