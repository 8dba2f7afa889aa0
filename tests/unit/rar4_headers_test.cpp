// The RAR 4 block-header reader that gives the extraction each file's CRC-32: what it reads from a
// sound archive, and where it stops on a damaged one, keeping the files before the damage.
#include "platform/rar4_headers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/archive_test_maker.h"
#include "tools/forge/archive/rar_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kMarkerAndMain = 7 + 13;  // where the first file header starts
constexpr size_t kFileHeaderFixed = 32;

Bytes Archive() {
  return BuildRawRarArchive({{"data", "", 2, 0x10, 0x00E0}, {"data/Cone00.gm", "cone"}, {"data/Grid01.gm", "grid!"}});
}

void Put16(Bytes& bytes, size_t at, uint16_t value) {
  bytes[at] = uint8_t(value);
  bytes[at + 1] = uint8_t(value >> 8);
}

TEST(Rar4Headers, ReadsEveryFileHeaderOfASoundArchive) {
  const Bytes archive = Archive();
  const platform::Rar4Headers headers = platform::ReadRar4Headers(archive.data(), archive.size());
  EXPECT_TRUE(headers.isRar4);
  EXPECT_EQ(headers.problem, "");
  ASSERT_EQ(headers.files.size(), 3u);
  EXPECT_EQ(headers.files[0].name, "data");
  EXPECT_TRUE(headers.files[0].isFolder);
  EXPECT_EQ(headers.files[1].name, "data/Cone00.gm");
  EXPECT_FALSE(headers.files[1].isFolder);
  EXPECT_TRUE(headers.files[1].plainName);
  EXPECT_EQ(headers.files[1].packedSize, 4u);
  EXPECT_EQ(headers.files[1].crc, RarCrc32(0, reinterpret_cast<const uint8_t*>("cone"), 4));
  EXPECT_EQ(headers.files[2].unpackedSize, 5u);

  // The forge's writer, with '\' between folders, gives the same names.
  Bytes forged;
  std::string error;
  ASSERT_TRUE(BuildRarArchive({{"data", {}, true}, {"data/Cone00.gm", {'c', 'o', 'n', 'e'}, false}}, &forged, &error));
  const platform::Rar4Headers fromForge = platform::ReadRar4Headers(forged.data(), forged.size());
  ASSERT_EQ(fromForge.files.size(), 2u);
  EXPECT_EQ(fromForge.files[1].name, "data/Cone00.gm");
  EXPECT_EQ(fromForge.files[1].crc, headers.files[1].crc);
}

// Each damage stops the reading at its block with a reason; the files before it are kept. Sizes
// are never trusted past the end of the file.
TEST(Rar4Headers, StopsAtTheFirstDamagedBlockKeepingTheFilesBefore) {
  const Bytes sound = Archive();
  const size_t second = kMarkerAndMain + kFileHeaderFixed + 4;  // after the folder's header
  const struct {
    const char* what;
    size_t keep;         // bytes of the archive kept (0: all)
    size_t patchAt;      // where a 16-bit value is written (0: nowhere)
    uint16_t value;
    size_t filesRead;
    const char* problem;
  } cases[] = {
      {"cut inside a block header", second + 3, 0, 0, 1, "a block header cut short"},
      {"cut inside a file header", second + 20, 0, 0, 1, "a block header of"},
      {"cut inside a file's data", second + kFileHeaderFixed + 14 + 2, 0, 0, 1, "a data area past the end"},
      {"a header size below 7", 0, second + 5, 3, 1, "a block header of 3 bytes"},
      {"a header size past the end", 0, second + 5, 0xFFFF, 1, "a block header of 65535 bytes"},
      {"a file header too short for its fields", 0, second + 5, 20, 1, "a file header of 20 bytes"},
      {"a name past its header", 0, second + 26, 0x7000, 1, "a file name past the end of its header"},
      {"large sizes that are not there", 0, kMarkerAndMain + 3, 0x81E0, 0, "too short for its large sizes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = sound;
    if (c.keep) damaged.resize(c.keep);
    if (c.patchAt) Put16(damaged, c.patchAt, c.value);
    const platform::Rar4Headers headers = platform::ReadRar4Headers(damaged.data(), damaged.size());
    EXPECT_TRUE(headers.isRar4);
    EXPECT_EQ(headers.files.size(), c.filesRead);
    EXPECT_NE(headers.problem.find(c.problem), std::string::npos) << headers.problem;
  }
}

TEST(Rar4Headers, OtherFilesAreNotRar4AndTheEndBlockEndsTheReading) {
  const Bytes rar5 = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00, 0, 0, 0, 0};
  for (const Bytes& other : {Bytes{}, Bytes(512, 0), Bytes{0x52, 0x61, 0x72}, rar5}) {
    const platform::Rar4Headers headers = platform::ReadRar4Headers(other.data(), other.size());
    EXPECT_FALSE(headers.isRar4);
    EXPECT_TRUE(headers.files.empty());
  }
  Bytes trailing = Archive();
  trailing.insert(trailing.end(), 100, 0xEE);  // after the end block: not read
  const platform::Rar4Headers headers = platform::ReadRar4Headers(trailing.data(), trailing.size());
  EXPECT_EQ(headers.files.size(), 3u);
  EXPECT_EQ(headers.problem, "");
}

}  // namespace
