// The forge's RAR 4 writer, read back by libarchive (the reader the show uses) and by bsdtar.
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/forge/archive/rar_writer.h"

namespace {

// The i / 251 term keeps the 256-byte cycle of i * 7 from repeating exactly: byte 0 is 0, while
// byte 256 is 1792 + 1, which is 1 modulo 256.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 251);
  return bytes;
}

// Folders come before their contents. The sizes cover a file longer than ReadBack's buffer, an
// empty one and very short ones.
std::vector<RarEntry> SampleEntries() {
  return {
      {.name = "data", .isFolder = true},
      {.name = "data/Grid01.gm", .bytes = Pattern(100000)},
      {.name = "data/deeper", .isFolder = true},
      {.name = "data/deeper/Empty.gm"},
      {.name = "data/deeper/with space.gm", .bytes = {'o', 'k'}},
      {.name = "readme.txt", .bytes = {'h', 'i', '\n'}},
  };
}

// EXPECT is used because ASSERT needs a function returning void. After a failure the caller still
// gets whatever bytes there are.
std::vector<uint8_t> Build(const std::vector<RarEntry>& entries) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(BuildRarArchive(entries, &bytes, &error)) << error;
  return bytes;
}

// Reads an in-memory archive with libarchive's RAR reader; returns the entries seen and whether
// the reader reached the end without an error.
bool ReadBack(const std::vector<uint8_t>& bytes, std::vector<RarEntry>* seen, std::string* problem) {
  archive* a = archive_read_new();
  archive_read_support_format_rar(a);
  // libarchive reads straight from this memory, so `bytes` must outlive the reader, as it does
  // here.
  bool clean = archive_read_open_memory(a, bytes.data(), bytes.size()) == ARCHIVE_OK;
  while (clean) {
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(a, &entry);
    if (r == ARCHIVE_EOF) break;
    // Anything but OK or EOF counts as damage, including libarchive's warnings.
    if (r != ARCHIVE_OK) {
      clean = false;
      break;
    }
    // The entry belongs to the reader and is reused for the next header, so the name is copied out
    // now.
    RarEntry got{.name = archive_entry_pathname(entry), .isFolder = archive_entry_filetype(entry) == AE_IFDIR};
    uint8_t buffer[4096];
    la_ssize_t n;
    while ((n = archive_read_data(a, buffer, sizeof buffer)) > 0) got.bytes.insert(got.bytes.end(), buffer, buffer + n);
    // The read loop ends on 0 at the end of the data or on a negative value for an error. After an
    // error the entry is still recorded with the bytes it got, and the outer loop then stops.
    if (n < 0) clean = false;
    seen->push_back(std::move(got));
  }
  // The message lives inside the reader and has to be copied before the reader is freed.
  if (!clean && archive_error_string(a)) *problem = archive_error_string(a);
  archive_read_free(a);
  return clean;
}

TEST(RarWriter, LibarchiveReadsBackEveryEntryInOrder) {
  const std::vector<RarEntry> entries = SampleEntries();
  std::vector<RarEntry> seen;
  std::string problem;
  ASSERT_TRUE(ReadBack(Build(entries), &seen, &problem)) << problem;
  ASSERT_EQ(seen.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].name);
    EXPECT_EQ(seen[i].name, entries[i].name);  // '\' in the archive comes back as '/'
    EXPECT_EQ(seen[i].isFolder, entries[i].isFolder);
    EXPECT_EQ(seen[i].bytes, entries[i].bytes);
  }
}

TEST(RarWriter, StartsWithTheMarkerAndAPlainMainHeader) {
  // With no entries the archive is 7 marker bytes, 13 of main header and 7 of end block, 27 in
  // all. Numbers are stored low byte first, so CRC 0x90CF appears as CF 90.
  const std::vector<uint8_t> bytes = Build({});
  // Marker, then main header: CRC 0x90CF, type 0x73, no flags, size 13, reserved zeros; then the
  // end block.
  const std::vector<uint8_t> expected = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00, 0xCF, 0x90, 0x73,
                                         0x00, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0xC4, 0x3D, 0x7B, 0x00, 0x40, 0x07, 0x00};
  EXPECT_EQ(bytes, expected);
}

// Guards against anything that varies between runs, such as the current time, getting into the
// archive.
TEST(RarWriter, SameEntriesGiveSameBytes) {
  EXPECT_EQ(Build(SampleEntries()), Build(SampleEntries()));
}

TEST(RarWriter, FileHeaderFieldsAreTheFixedOnes) {
  const std::vector<uint8_t> bytes = Build({{.name = "a/b.gm", .bytes = {1, 2, 3}}});
  const size_t h = 20;  // after marker and main header
  ASSERT_GT(bytes.size(), h + 32);
  EXPECT_EQ(bytes[h + 2], 0x74);
  EXPECT_EQ(bytes[h + 5] | bytes[h + 6] << 8, 32 + 6);  // header size with the name
  EXPECT_EQ(bytes[h + 15], 2);                           // host OS: Windows
  // In the MS-DOS format the upper half, 0x3021, is the date: 24 years after 1980, month 1, day 1.
  // The lower half is the time, zero for midnight. The top byte is cast first so that the shift
  // can't reach the sign bit of an int.
  EXPECT_EQ(bytes[h + 20] | bytes[h + 21] << 8 | bytes[h + 22] << 16 | uint32_t(bytes[h + 23]) << 24,
            0x30210000u);  // 2004-01-01 00:00:00
  EXPECT_EQ(bytes[h + 24], 20);    // version
  EXPECT_EQ(bytes[h + 25], 0x30);  // stored
  EXPECT_EQ(std::string(bytes.begin() + h + 32, bytes.begin() + h + 38), "a\\b.gm");
}

// A flipped bit in a header must be caught by the reader: proves the header CRC is right.
TEST(RarWriter, HeaderDamageIsCaughtByTheHeaderCrc) {
  const std::vector<uint8_t> good = Build({{.name = "file.gm", .bytes = Pattern(64)}});
  const size_t header = 20;
  const struct {
    const char* what;
    size_t offset;
  } cases[] = {
      {"name", header + 32},
      {"unpacked size", header + 11},
      {"attributes", header + 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    // One bit is enough: the first letter of the name, 'f', turns into 'g', and the unpacked size
    // 64 into 65. Each case damages its own copy, so the changes don't add up.
    bad[c.offset] ^= 0x01;
    std::vector<RarEntry> seen;
    std::string problem;
    EXPECT_FALSE(ReadBack(bad, &seen, &problem));
  }
}

// libarchive 3.6 does not check the CRC of stored data, so check the field against the
// standard CRC-32 here.
TEST(RarWriter, FileCrcIsTheStandardCrc32OfTheContent) {
  const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(RarCrc32(0, check, sizeof check), 0xCBF43926u);  // the published check value
  const std::vector<uint8_t> bytes = Build({{.name = "n.gm", .bytes = {check, check + sizeof check}}});
  // The first file header starts at byte 20, and its CRC field lies 16 bytes in, just after the
  // host OS byte.
  const uint8_t* field = bytes.data() + 20 + 16;
  EXPECT_EQ(field[0] | field[1] << 8 | field[2] << 16 | uint32_t(field[3]) << 24, 0xCBF43926u);
}

TEST(RarWriter, RefusesNamesASafeReaderWouldRefuse) {
  // "a\\b" is refused because the backslash is the separator inside the archive, so it would read
  // back as "a/b". The last name is given its length of 5, since the constructor would otherwise
  // stop at the NUL.
  const std::string names[] = {"", "/abs.gm", "../escape.gm", "data/../../x", "a//b", "a/", "./a",
                               "a\\b", "data/.", std::string("nul\0x", 5)};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(BuildRarArchive({{.name = name}}, &bytes, &error));
    EXPECT_FALSE(error.empty());
  }
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(BuildRarArchive({{.name = "folder", .bytes = {1}, .isFolder = true}}, &bytes, &error))
      << "a folder with content";
}

TEST(RarWriter, BsdtarListsTheWrittenFile) {
  if (std::system("command -v bsdtar >/dev/null 2>&1") != 0) GTEST_SKIP() << "bsdtar not installed";
  TempDir dir;
  const std::filesystem::path rar = dir.path() / "data.gm";
  std::string error;
  ASSERT_TRUE(WriteRarArchive(rar, SampleEntries(), &error)) << error;
  // Standard error is merged into the listing, so even a warning from bsdtar would break the exact
  // comparison below.
  const std::string command = "bsdtar -tf '" + rar.string() + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string listing;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) listing += line;
  EXPECT_EQ(pclose(pipe), 0) << listing;
  EXPECT_EQ(listing,
            "data\ndata/Grid01.gm\ndata/deeper\ndata/deeper/Empty.gm\ndata/deeper/with space.gm\nreadme.txt\n");
}

TEST(RarWriter, WriteFailsForAnUnwritablePath) {
  TempDir dir;
  std::string error;
  // The folder "missing" is never made, so the file can't be created there.
  EXPECT_FALSE(WriteRarArchive(dir.path() / "missing" / "out.rar", SampleEntries(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
