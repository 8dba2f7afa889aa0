/*
 * Builds archives for the extraction tests in two ways and lists what an extraction left behind.
 * Tar and ZIP go through libarchive straight to a file, while RAR 4 and RAR 5 are put together
 * byte by byte in memory and returned. In both RAR builders a header is completed first, its
 * checksum is taken over the finished bytes, and the data follows, so the order of the appends is
 * part of the format.
 */
#include "tests/unit/archive_test_maker.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <iterator>

#include "tools/forge/archive/rar_writer.h"

// ok carries the first failure through to the end: the loop stops, but the archive is still closed
// and freed. Only ARCHIVE_OK counts, so a libarchive warning about an entry is a failure too.
bool WriteTestArchive(const std::filesystem::path& path, TestArchiveFormat format,
                      const std::vector<TestArchiveEntry>& entries) {
  archive* a = archive_write_new();
  if (format == TestArchiveFormat::Tar)
    archive_write_set_format_pax_restricted(a);
  else
    archive_write_set_format_zip(a);
  bool ok = archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
  for (const TestArchiveEntry& e : entries) {
    if (!ok) break;
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_perm(entry, 0644);
    using Kind = TestArchiveEntry::Kind;
    switch (e.kind) {
      case Kind::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        // The size has to be known before the header is written, since the header carries it; the
        // data call below then supplies exactly that many bytes.
        archive_entry_set_size(entry, la_int64_t(e.contentOrTarget.size()));
        break;
      case Kind::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
      case Kind::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, e.contentOrTarget.c_str());
        break;
      case Kind::Hardlink:
        // A hard link is a regular file with a link target set. It gets no size and no data, as
        // the write below is limited to Kind::File.
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, e.contentOrTarget.c_str());
        break;
      case Kind::Fifo: archive_entry_set_filetype(entry, AE_IFIFO); break;
      case Kind::CharDevice:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdev(entry, makedev(1, 3));
        break;
    }
    ok = archive_write_header(a, entry) == ARCHIVE_OK;
    // The result is compared as a signed number, so a negative error code cannot pass for a byte
    // count.
    if (ok && e.kind == Kind::File && !e.contentOrTarget.empty())
      ok = archive_write_data(a, e.contentOrTarget.data(), e.contentOrTarget.size()) ==
           la_ssize_t(e.contentOrTarget.size());
    archive_entry_free(entry);
  }
  // Close stands on the left so that it runs even after a failure. It writes what is still
  // pending, so its own result counts as well.
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

std::vector<std::string> TreeBelow(const std::filesystem::path& root) {
  std::vector<std::string> paths;
  std::error_code error;
  // The error-code forms do not throw: a missing root gives an empty list, and a failure on the
  // way ends the walk with what was found so far. A link to a folder is listed but not entered.
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    paths.push_back(it->path().lexically_relative(root).generic_string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<uint8_t> BuildRawRarArchive(const std::vector<RawRarEntry>& entries) {
  std::vector<uint8_t> out(std::begin(kRarMarker), std::end(kRarMarker));
  AppendRarMainHeader(&out, 0);
  const auto put16 = [&out](uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  // Low half first, and put16 writes the low byte first, so 0x30210000 is stored as 00 00 21 30.
  const auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  // Seals the header that runs from start to the current end of out, so it must be called before
  // any data is appended. The two checksum bytes are left out of the sum and receive the low 16
  // bits of the CRC-32.
  const auto seal = [&out](size_t start) {
    const uint32_t crc = RarCrc32(0, out.data() + start + 2, out.size() - start - 2);
    out[start] = uint8_t(crc);
    out[start + 1] = uint8_t(crc >> 8);
  };
  for (const RawRarEntry& e : entries) {
    const size_t start = out.size();
    const auto* data = reinterpret_cast<const uint8_t*>(e.data.data());
    put16(0);
    out.push_back(kRarFileHeaderType);
    put16(0x8000u | e.extraFlags);
    // The fixed fields take 32 bytes, counted from the checksum, and the name follows: "a.txt"
    // gives 37. A field added or removed here changes that 32.
    put16(uint32_t(32 + e.name.size()));
    put32(uint32_t(e.data.size()));
    put32(uint32_t(e.data.size()));
    out.push_back(e.hostOs);
    put32(RarCrc32(0, data, e.data.size()));
    put32(0x30210000u);  // 2004-01-01
    out.push_back(20);
    out.push_back(0x30);  // stored
    put16(uint32_t(e.name.size()));
    put32(e.attributes);
    out.insert(out.end(), e.name.begin(), e.name.end());
    seal(start);
    const size_t dataAt = out.size();
    out.insert(out.end(), data, data + e.data.size());
    // Only the copy in out changes; the CRC-32 in the header was taken from e.data and the header
    // is already sealed, so just the data check can fail. With empty data there would be no byte
    // at dataAt.
    if (e.flipDataByte && !e.data.empty()) out[dataAt] ^= 0x01;
  }
  const size_t end = out.size();
  put16(0);
  out.push_back(kRarEndBlockType);
  put16(0x4000);
  put16(7);
  seal(end);
  return out;
}

namespace {
// RAR 5 numbers: 7 bits a byte, least significant first, the top bit set on all but the last.
void PutVint(std::vector<uint8_t>* out, uint64_t value) {
  // The loop runs at least once, so 0 still gives one byte. 300 gives 0xAC, 0x02: the low seven
  // bits are 44 with the top bit set, then 2.
  do {
    uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value) byte |= 0x80;
    out->push_back(byte);
  } while (value);
}

// A header: CRC-32 of what follows it, its size, then the fields (type first), then its data.
void PutRar5Header(std::vector<uint8_t>* out, const std::vector<uint8_t>& fields, const std::string& data = "") {
  // The size counts the fields but not itself, and the CRC covers both but not the data. The main
  // header's three field bytes thus become 03 01 00 00 behind the CRC.
  std::vector<uint8_t> sized;
  PutVint(&sized, fields.size());
  sized.insert(sized.end(), fields.begin(), fields.end());
  const uint32_t crc = RarCrc32(0, sized.data(), sized.size());
  for (int shift = 0; shift < 32; shift += 8) out->push_back(uint8_t(crc >> shift));
  out->insert(out->end(), sized.begin(), sized.end());
  out->insert(out->end(), data.begin(), data.end());
}
}  // namespace

// Only folders are treated apart; any other kind is written as a file with contentOrTarget as its
// bytes. A folder's contentOrTarget is ignored.
std::vector<uint8_t> BuildRar5Archive(const std::vector<TestArchiveEntry>& entries) {
  std::vector<uint8_t> out = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};
  PutRar5Header(&out, {1, 0, 0});  // main: type 1, no header flags, no archive flags
  for (const TestArchiveEntry& e : entries) {
    const bool folder = e.kind == TestArchiveEntry::Kind::Folder;
    std::vector<uint8_t> f;
    PutVint(&f, 2);                         // file header
    PutVint(&f, 0x02);                      // header flags: a data area follows (empty for a folder)
    PutVint(&f, folder ? 0 : e.contentOrTarget.size());
    PutVint(&f, folder ? 0x01 : 0x04);      // file flags: a folder, or its CRC-32 is given
    // The same size as above, given once as packed and once as unpacked, because stored data is
    // not compressed.
    PutVint(&f, folder ? 0 : e.contentOrTarget.size());
    PutVint(&f, folder ? 0x10 : 0x20);      // DOS attributes
    // Four plain bytes, not a variable-length number. They may stand here only when the file flags
    // announce them, or a reader would take them for the compression field.
    if (!folder) {
      const uint32_t crc = RarCrc32(0, reinterpret_cast<const uint8_t*>(e.contentOrTarget.data()), e.contentOrTarget.size());
      for (int shift = 0; shift < 32; shift += 8) f.push_back(uint8_t(crc >> shift));
    }
    PutVint(&f, 0);  // compression: version 0, stored
    PutVint(&f, 0);  // host OS: Windows
    PutVint(&f, e.name.size());
    f.insert(f.end(), e.name.begin(), e.name.end());
    PutRar5Header(&out, f, folder ? "" : e.contentOrTarget);
  }
  PutRar5Header(&out, {5, 0, 0});  // end of archive
  return out;
}
