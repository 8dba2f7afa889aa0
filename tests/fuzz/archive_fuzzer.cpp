// Any bytes as data.gm through the show's own unpacking (UnpackArchive: a private directory under
// $TMPDIR, libarchive's reader, the RAR 4 header reader and its CRC-32 checks, the extraction's
// checks) and its removal (RemoveTempFiles), as on every way out of the show. After each input:
//   - the unpack directory holds exactly what the list of created entries says, each of its kind
//     (folders and regular files, never a link), and no more bytes than the limit allows;
//   - after RemoveTempFiles, $TMPDIR is empty again: nothing is left on disk.
//
// RAR 4 headers carry a CRC that libarchive checks, so almost every blind mutation would die at
// the first header. The custom mutator rewrites the header CRCs (and the data CRC of stored
// entries) after three mutations in four, so the inputs reach the extraction with names, kinds
// and sizes the mutations chose; the fourth keeps the checksums' own failures covered.
#include <sys/stat.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "app/temp_files.h"
#include "app/temp_leftovers.h"
#include "app/unpack.h"
#include "platform/rar4_headers.h"
#include "tests/fuzz/scratch_folder.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// On some malformed RAR headers libarchive asks malloc for nearly SIZE_MAX bytes and reports an
// error when it gets null, which is what happens outside ASan; ASan's default would stop the run
// there instead.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void Put16(uint8_t* p, uint32_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
void Put32(uint8_t* p, uint32_t v) { Put16(p, v), Put16(p + 2, v >> 16); }

// RAR 4 blocks: CRC:2 type:1 flags:2 size:2, then (flag 0x8000) a 4-byte data size; a file
// header (0x74) continues with unpacked size:4, host:1, file CRC:4, … method:1 at offset 25.
void FixRar4Checksums(uint8_t* data, size_t size) {
  static const uint8_t kMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
  if (size < 7 || std::memcmp(data, kMarker, 7) != 0) return;
  size_t at = 7;
  while (at + 7 <= size) {
    const uint8_t type = data[at + 2];
    const uint16_t flags = Le16(data + at + 3);
    const size_t headerSize = Le16(data + at + 5);
    if (headerSize < 7 || at + headerSize > size) return;
    const size_t dataSize = (flags & 0x8000) && headerSize >= 11 ? Le32(data + at + 7) : 0;
    const bool stored = type == 0x74 && headerSize >= 32 && data[at + 25] == 0x30;
    if (stored && at + headerSize + dataSize <= size) {
      const uLong crc = crc32(0, data + at + headerSize, static_cast<uInt>(dataSize));
      Put32(data + at + 16, static_cast<uint32_t>(crc));
    }
    Put16(data + at, static_cast<uint32_t>(crc32(0, data + at + 2, static_cast<uInt>(headerSize - 2))));
    at += headerSize + dataSize;
  }
}

// Where $TMPDIR points for the show's code: a folder of its own inside the scratch folder.
std::string UnpackParent() { return Scratch().path + "/tmp"; }

// Everything below `root`, by relative path: true for folders, false for regular files; anything
// else (a link, a device) fails the run.
std::map<std::string, bool> WalkTree(const std::string& root) {
  std::map<std::string, bool> found;
  for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
    const auto status = it->symlink_status();
    Require(std::filesystem::is_directory(status) || std::filesystem::is_regular_file(status));
    found[std::filesystem::relative(it->path(), root).string()] = std::filesystem::is_directory(status);
  }
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directory(UnpackParent());
  setenv("TMPDIR", UnpackParent().c_str(), 1);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 4 != 0) FixRar4Checksums(data, size);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The RAR 4 header reader on its own (the extraction reads the same bytes from the file): every
  // file it reports has its header and data area inside the input.
  const platform::Rar4Headers headers = platform::ReadRar4Headers(data, size);
  uint64_t packed = 0;
  for (const platform::Rar4FileHeader& file : headers.files) {
    Require(file.packedSize <= size);
    packed += file.packedSize;
    Require(packed <= size);
  }
  Require(headers.isRar4 || headers.files.empty());

  const std::string archive = Scratch().Write("data.gm", data, size);
  const bool unpacked = UnpackArchive(archive.c_str());

  if (!TempDirectory().empty()) {
    std::map<std::string, bool> found = WalkTree(TempDirectory());
    // The run's owner marker lies beside what was unpacked, and is removed with it.
    const auto marker = found.find(kOwnerMarkerName);
    Require(marker != found.end() && !marker->second);
    found.erase(marker);
    Require(found.size() == TempFilesCreated().size());
    uint64_t bytes = 0;
    for (const platform::CreatedEntry& entry : TempFilesCreated()) {
      const auto it = found.find(entry.path);
      Require(it != found.end() && it->second == entry.isFolder);
      if (!entry.isFolder) bytes += std::filesystem::file_size(TempDirectory() + "/" + entry.path);
    }
    Require(bytes <= platform::ExtractionLimits{}.maxTotalBytes);
  } else {
    Require(!unpacked);
  }

  RemoveTempFiles();
  Require(std::filesystem::is_empty(UnpackParent()));
  return 0;
}
