// ReadWholeFile and its two forms: every byte as it is on disk (zeros, CR LF, bytes above 127),
// an empty file, and a file that cannot be read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/common/whole_file.h"

TEST(WholeFile, ReadsEveryByteAsItIsOnDisk) {
  TempDir dir;
  const std::string written("a\0b\r\n\xff\x80z", 8);
  std::ofstream(dir.path() / "f", std::ios::binary) << written;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(dir.path() / "f", &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), written);
  EXPECT_EQ(WholeFileBytes(dir.path() / "f"), bytes);
  EXPECT_EQ(WholeFileText(dir.path() / "f"), written);
}

TEST(WholeFile, AnEmptyFileAndOneThatCannotBeRead) {
  TempDir dir;
  std::ofstream(dir.path() / "empty", std::ios::binary);
  std::vector<uint8_t> bytes = {1, 2, 3};
  EXPECT_TRUE(ReadWholeFile(dir.path() / "empty", &bytes));
  EXPECT_TRUE(bytes.empty());
  bytes = {1, 2, 3};
  EXPECT_FALSE(ReadWholeFile(dir.path() / "missing", &bytes));
  EXPECT_TRUE(bytes.empty());  // nothing left over from before
  EXPECT_FALSE(ReadWholeFile(dir.path(), &bytes));  // a folder
  EXPECT_TRUE(WholeFileText(dir.path() / "missing").empty());
}
