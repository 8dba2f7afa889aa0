// The block headers of a RAR 4 archive, read directly: libarchive checks a compressed entry's
// CRC-32 but not a stored one's, and it does not hand over the CRC the header gives, so the
// extraction learns each file's CRC-32 here and compares it with the data it wrote.
//
// Layout (little-endian), as the forge writes it (tools/forge/archive/rar_writer.h) and as the
// RAR 4 technical note describes it:
//
//   marker              52 61 72 21 1A 07 00
//   every block         CRC:2  type:1  flags:2  header size:2  [data size:4 when flags & 0x8000]
//   file header 0x74    packed size:4 (at 7)  unpacked size:4 (11)  host OS:1 (15)  CRC-32:4 (16)
//                       time:4 (20)  version:1 (24)  method:1 (25)  name size:2 (26)
//                       attributes:4 (28)  [high packed:4, high unpacked:4 when flags & 0x100]
//                       name; its data area of "packed size" bytes follows the header
//   service 0x7A        laid out like a file header; skipped with its data
//   end block 0x7B      ends the archive
//
// Nothing from the file is trusted: a header must lie inside the file and be large enough for
// its fields, a name inside its header, and a data area inside the file. Reading stops at the
// first block that breaks a rule (the files before it are kept), at the end block or at the end
// of the file. Every block moves the reading on by at least 7 bytes, so it always ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Rar4FileHeader {
  std::string name;           // the stored name up to its first NUL, '\' turned into '/'
  bool plainName = false;     // printable ASCII and no Unicode part: libarchive gives the same name
  bool isFolder = false;      // the three dictionary bits 0x00E0 all set
  uint64_t packedSize = 0;
  uint64_t unpackedSize = 0;
  uint32_t crc = 0;           // CRC-32 of the unpacked data
};

struct Rar4Headers {
  bool isRar4 = false;                // the file starts with the RAR 4 marker
  std::vector<Rar4FileHeader> files;  // file headers (0x74) in archive order
  std::string problem;                // why reading stopped before the end; empty otherwise
};

// Reads up to `count` bytes at `offset` into `out`; returns how many it read.
using ReadAtFunction = std::function<size_t(uint64_t offset, uint8_t* out, size_t count)>;

// At most this many file headers are kept; the extraction refuses far fewer entries anyway.
inline constexpr size_t kMaxRar4FileHeaders = 100000;

Rar4Headers ReadRar4Headers(uint64_t fileSize, const ReadAtFunction& readAt);
Rar4Headers ReadRar4Headers(const uint8_t* data, size_t size);
// From an open file, with pread (the file's own position does not move).
Rar4Headers ReadRar4Headers(int fd);

}  // namespace platform
