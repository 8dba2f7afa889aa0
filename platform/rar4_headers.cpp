// RAR 4 block headers, read with every size checked against the file; the layout is in
// rar4_headers.h.
#include "platform/rar4_headers.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr uint8_t kMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
constexpr size_t kBlockHeaderBytes = 7;
constexpr uint8_t kFileHeader = 0x74;
constexpr uint8_t kServiceHeader = 0x7A;
constexpr uint8_t kEndBlock = 0x7B;
constexpr uint16_t kHasDataSize = 0x8000;
constexpr uint16_t kLargeSizes = 0x0100;
constexpr uint16_t kUnicodeName = 0x0200;
constexpr uint16_t kFolderBits = 0x00E0;
// The last fixed field, the attributes, ends at byte 31, so one check against this size covers
// each fixed field read below.
constexpr size_t kFileHeaderFixedBytes = 32;
constexpr size_t kLargeSizesBytes = 8;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before the shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

std::string At(uint64_t offset) { return " at offset " + std::to_string(offset); }

// The fields of a file header, or false with *problem set.
bool ParseFileHeader(const std::vector<uint8_t>& h, uint16_t flags, uint64_t offset, Rar4FileHeader* file,
                     std::string* problem) {
  size_t nameAt = kFileHeaderFixedBytes;
  if (h.size() < nameAt) {
    *problem = "a file header of " + std::to_string(h.size()) + " bytes" + At(offset);
    return false;
  }
  file->packedSize = Le32(&h[7]);
  file->unpackedSize = Le32(&h[11]);
  file->crc = Le32(&h[16]);
  // The high halves sit between the fixed fields and the name, so the name then starts at 40
  // instead of 32. A low half of 0 with a high half of 1 gives 4294967296 bytes.
  if (flags & kLargeSizes) {
    if (h.size() < nameAt + kLargeSizesBytes) {
      *problem = "a file header too short for its large sizes" + At(offset);
      return false;
    }
    file->packedSize |= uint64_t{Le32(&h[32])} << 32;
    file->unpackedSize |= uint64_t{Le32(&h[36])} << 32;
    nameAt += kLargeSizesBytes;
  }
  const size_t nameSize = Le16(&h[26]);
  // The size checks above keep nameAt within the header, so the subtraction cannot wrap. A 45-byte
  // header without large sizes has room for a name of 13 bytes.
  if (nameSize > h.size() - nameAt) {
    *problem = "a file name past the end of its header" + At(offset);
    return false;
  }
  const uint8_t* name = h.data() + nameAt;
  const size_t asciiPart = std::find(name, name + nameSize, uint8_t{0}) - name;
  file->name.assign(reinterpret_cast<const char*>(name), asciiPart);
  // A NUL inside the stored name leaves asciiPart shorter than nameSize, so the name is not plain
  // even without the Unicode flag.
  file->plainName = !(flags & kUnicodeName) && asciiPart == nameSize;
  for (char& c : file->name) {
    if (c == '\\') c = '/';
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) file->plainName = false;
  }
  // Compared with the whole mask, since a file may have one or two of these bits set.
  file->isFolder = (flags & kFolderBits) == kFolderBits;
  return true;
}

}  // namespace

Rar4Headers ReadRar4Headers(uint64_t fileSize, const ReadAtFunction& readAt) {
  Rar4Headers result;
  uint8_t marker[sizeof kMarker] = {};
  // A file that is too short, unreadable or differently marked comes back with isRar4 false and an
  // empty problem.
  if (fileSize < sizeof kMarker || readAt(0, marker, sizeof marker) != sizeof marker ||
      std::memcmp(marker, kMarker, sizeof kMarker) != 0)
    return result;
  result.isRar4 = true;
  std::vector<uint8_t> header;
  uint64_t at = sizeof kMarker;
  while (at < fileSize) {
    if (fileSize - at < kBlockHeaderBytes) {
      result.problem = "a block header cut short" + At(at);
      return result;
    }
    uint8_t base[kBlockHeaderBytes];
    if (readAt(at, base, sizeof base) != sizeof base) {
      result.problem = "cannot read the block header" + At(at);
      return result;
    }
    const uint8_t type = base[2];
    const uint16_t flags = Le16(base + 3);
    const size_t headerSize = Le16(base + 5);
    // The lower bound keeps the loop advancing. The upper one comes before the subtraction of
    // headerSize further down, which could otherwise wrap.
    if (headerSize < kBlockHeaderBytes || headerSize > fileSize - at) {
      result.problem = "a block header of " + std::to_string(headerSize) + " bytes" + At(at);
      return result;
    }
    header.resize(headerSize);
    // Read again from the block's first byte, so the offsets in ParseFileHeader count from the
    // start of the block.
    if (readAt(at, header.data(), headerSize) != headerSize) {
      result.problem = "cannot read the block header" + At(at);
      return result;
    }
    uint64_t dataSize = 0;
    Rar4FileHeader file;
    // Both kinds take their data size from the packed size, whose high half the generic 4-byte
    // field would miss, whether or not 0x8000 is set.
    if (type == kFileHeader || type == kServiceHeader) {
      if (!ParseFileHeader(header, flags, at, &file, &result.problem)) return result;
      dataSize = file.packedSize;
    } else if (flags & kHasDataSize) {
      if (headerSize < kBlockHeaderBytes + 4) {
        result.problem = "a block header too short for its data size" + At(at);
        return result;
      }
      dataSize = Le32(&header[7]);
    }
    // Compared by subtraction because a 64-bit packed size could overflow a sum. In a 100-byte
    // file, a 40-byte header at offset 7 leaves at most 53 bytes of data.
    if (dataSize > fileSize - at - headerSize) {
      result.problem = "a data area past the end of the file" + At(at);
      return result;
    }
    // A service header is parsed only to find its data size, but a malformed one still ends the
    // reading.
    if (type == kFileHeader) {
      if (result.files.size() >= kMaxRar4FileHeaders) {
        result.problem = "more than " + std::to_string(kMaxRar4FileHeaders) + " file headers";
        return result;
      }
      result.files.push_back(std::move(file));
    }
    if (type == kEndBlock) break;
    // The check above keeps this sum within fileSize; reaching it exactly ends the loop with no
    // problem set.
    at += headerSize + dataSize;
  }
  return result;
}

Rar4Headers ReadRar4Headers(const uint8_t* data, size_t size) {
  return ReadRar4Headers(size, [data, size](uint64_t offset, uint8_t* out, size_t count) -> size_t {
    if (offset >= size) return 0;
    // Cut to what is left, so a request across the end gives a short count, which the reader
    // treats as a failure.
    const size_t n = count < size - offset ? count : size_t(size - offset);
    std::memcpy(out, data + offset, n);
    return n;
  });
}

Rar4Headers ReadRar4Headers(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size < 0) {
    Rar4Headers result;
    result.problem = std::strerror(errno);
    return result;
  }
  return ReadRar4Headers(uint64_t(info.st_size), [fd](uint64_t offset, uint8_t* out, size_t count) -> size_t {
    size_t done = 0;
    // pread may return less than asked, so it is repeated until the count is full. An error or the
    // end of the file leaves a short count, as when the file shrinks after fstat.
    while (done < count) {
      const ssize_t n = pread(fd, out + done, count - done, off_t(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += size_t(n);
    }
    return done;
  });
}

}  // namespace platform
