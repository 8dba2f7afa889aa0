// RAR 4.x writer for stored entries; the layout is described in archive/rar_writer.h.
#include "tools/forge/archive/rar_writer.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace {

constexpr uint16_t kFileHasData = 0x8000;   // a data area of "packed size" bytes follows
constexpr uint16_t kFileIsFolder = 0x00E0;  // all three dictionary bits set: a folder entry
constexpr uint16_t kEndSkipIfUnknown = 0x4000;
constexpr uint16_t kEndBlockSize = 7;
constexpr uint8_t kHostWindows = 2;
constexpr uint8_t kVersion20 = 20;
constexpr uint8_t kMethodStored = 0x30;
constexpr uint32_t kDosAttributeFolder = 0x10;
constexpr uint32_t kDosAttributeArchive = 0x20;
constexpr uint16_t kFileHeaderFixedSize = 32;
// Every entry carries the same time, 2004-01-01 00:00:00, so a rebuild gives the same bytes.
// DOS layout: year-1980 << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 | second / 2.
constexpr uint32_t kFixedDosTime = (24u << 25) | (1u << 21) | (1u << 16);

// Builds the table on first use: each entry is the CRC register after one byte has been shifted
// through the polynomial bit by bit, so RarCrc32 needs one lookup per byte.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

void Put16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out->push_back(uint8_t(v >> shift));
}

// Fills in the header CRC of the block that starts at `start` and runs to the end of `out`.
void SealHeader(std::vector<uint8_t>* out, size_t start) {
  // Skips the two CRC bytes themselves. The range runs to the end of out, so a header must be
  // sealed before any file data is appended after it.
  const uint32_t crc = RarCrc32(0, out->data() + start + 2, out->size() - start - 2);
  (*out)[start] = uint8_t(crc);
  (*out)[start + 1] = uint8_t(crc >> 8);
}

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// A name a safe reader accepts: relative, no empty, "." or ".." component, no '\' (which RAR
// reads as a separator) and no NUL.
bool IsPlainRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  // After the last component start is one past the size: for "a/b" it goes 0, 2, 4 and the loop
  // stops at 4 > 3. In "a//b" the middle part is empty and is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos) return false;
    start = end + 1;
  }
  return true;
}

// Appends one file header and its data. All checks run before the first byte is added, so a
// refused entry leaves out unchanged.
bool AppendEntry(std::vector<uint8_t>* out, const RarEntry& entry, std::string* error) {
  if (!IsPlainRelativeName(entry.name)) return Fail(error, "unsafe or empty name '" + entry.name + "'");
  // The 16-bit header size counts the name too, so a name may have at most 65535 - 32 = 65503
  // bytes.
  if (entry.name.size() > 0xFFFFu - kFileHeaderFixedSize) return Fail(error, "name too long: " + entry.name);
  if (entry.isFolder && !entry.bytes.empty()) return Fail(error, "folder with content: " + entry.name);
  if (entry.bytes.size() > 0xFFFFFFFFu) return Fail(error, "file of 4 GiB or more: " + entry.name);

  std::string name = entry.name;
  // IsPlainRelativeName has already refused names holding a backslash, so each one in the stored
  // name is a folder separator.
  for (char& c : name)
    if (c == '/') c = '\\';
  const uint32_t size = uint32_t(entry.bytes.size());
  const uint32_t crc = RarCrc32(0, entry.bytes.data(), entry.bytes.size());

  const size_t start = out->size();
  Put16(out, 0);  // CRC, sealed below
  out->push_back(kRarFileHeaderType);
  Put16(out, uint16_t(kFileHasData | (entry.isFolder ? kFileIsFolder : 0)));
  // For "data/a.gm", 9 bytes long, this is 32 + 9 = 41.
  Put16(out, uint16_t(kFileHeaderFixedSize + name.size()));
  Put32(out, size);  // packed
  Put32(out, size);  // unpacked
  out->push_back(kHostWindows);
  Put32(out, crc);
  Put32(out, kFixedDosTime);
  out->push_back(kVersion20);
  out->push_back(kMethodStored);
  Put16(out, uint16_t(name.size()));
  Put32(out, entry.isFolder ? kDosAttributeFolder : kDosAttributeArchive);
  out->insert(out->end(), name.begin(), name.end());
  SealHeader(out, start);
  out->insert(out->end(), entry.bytes.begin(), entry.bytes.end());
  return true;
}

}  // namespace

// The register is complemented on entry and again on return, so one call's result can be passed as
// crc to the next, and two pieces give the same value as one pass over both.
uint32_t RarCrc32(uint32_t crc, const uint8_t* data, size_t size) {
  const std::array<uint32_t, 256>& table = CrcTable();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void AppendRarMainHeader(std::vector<uint8_t>* out, uint16_t flags) {
  const size_t start = out->size();
  Put16(out, 0);
  out->push_back(kRarMainHeaderType);
  Put16(out, flags);
  Put16(out, kRarMainHeaderSize);
  Put16(out, 0);  // reserved
  Put32(out, 0);  // reserved
  SealHeader(out, start);
}

// Assembles marker, main header, entries and end block in a local buffer and moves it to archive
// only at the end, so a refused entry leaves the caller's vector as it was.
bool BuildRarArchive(const std::vector<RarEntry>& entries, std::vector<uint8_t>* archive,
                     std::string* error) {
  std::vector<uint8_t> out(std::begin(kRarMarker), std::end(kRarMarker));
  AppendRarMainHeader(&out, 0);
  for (const RarEntry& entry : entries)
    if (!AppendEntry(&out, entry, error)) return false;
  const size_t start = out.size();
  Put16(&out, 0);
  out.push_back(kRarEndBlockType);
  Put16(&out, kEndSkipIfUnknown);
  Put16(&out, kEndBlockSize);
  SealHeader(&out, start);
  *archive = std::move(out);
  return true;
}

bool WriteRarArchive(const std::filesystem::path& out, const std::vector<RarEntry>& entries,
                     std::string* error) {
  std::vector<uint8_t> bytes;
  // Building in memory first means a bad entry fails before the output file is created or
  // truncated.
  if (!BuildRarArchive(entries, &bytes, error)) return false;
  std::FILE* file = std::fopen(out.c_str(), "wb");
  if (!file) return Fail(error, "cannot create " + out.string());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Runs even after a short write, to release the handle. Buffered bytes may reach the disk only
  // here, so its result counts too.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return Fail(error, "cannot write " + out.string());
  return true;
}
