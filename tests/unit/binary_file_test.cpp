/*
 * Exercises BinaryFile on real files in a temporary folder: opening, reading, writing and the
 * error code kept in lastError. A failed open must leave an object that can still be read from and
 * closed without harm. Reads move a position forward and return the number of bytes they got, with
 * 0 at the end.
 */
#include <gtest/gtest.h>

#include <errno.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/binary_file.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

TEST(BinaryFile, MissingFileLeavesHandleInvalidWithTheSystemCode) {
  TempDir dir;
  BinaryFile f;
  EXPECT_FALSE(f.OpenForReading((dir.path() / "absent.gm").c_str()));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.lastError, static_cast<uint32_t>(ENOENT));
  // A read on the failed handle fails in turn and leaves the buffer untouched.
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(f.Read(buffer, 4), 0u);
  EXPECT_EQ(buffer[0], 'x');
  f.Close();  // does nothing
  EXPECT_FALSE(f.IsOpen());
}

TEST(BinaryFile, ShortFileReadReturnsWhatIsThere) {
  TempDir dir;
  const fs::path path = dir.path() / "four.bin";
  std::ofstream(path, std::ios::binary) << "abcd";
  BinaryFile f;
  ASSERT_TRUE(f.OpenForReading(path.c_str()));
  EXPECT_EQ(f.lastError, 0u);
  EXPECT_EQ(f.size, 4u);
  char buffer[8] = {};
  EXPECT_EQ(f.Read(buffer, 8), 4u);
  EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);
  EXPECT_EQ(f.Read(buffer, 8), 0u);  // the position advanced to the end
}

TEST(BinaryFile, CreateTruncatesAnExistingFile) {
  TempDir dir;
  const fs::path path = dir.path() / "shot.bmp";
  std::ofstream(path, std::ios::binary) << "0123456789";
  {
    BinaryFile f;
    ASSERT_TRUE(f.CreateForWriting(path.c_str()));
    // The old ten bytes are gone as soon as the file is opened, before the first write.
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(f.Write("xy", 2), 2u);
  }  // closed by going out of scope
  EXPECT_EQ(fs::file_size(path), 2u);
}

// On Linux a plain read-only open() of a folder succeeds, so the refusal would be lost if the
// class relied on that call alone.
TEST(BinaryFile, FolderIsNotAFile) {
  TempDir dir;
  BinaryFile f;
  EXPECT_FALSE(f.OpenForReading(dir.path().c_str()));
  EXPECT_EQ(f.lastError, static_cast<uint32_t>(EISDIR));
  BinaryFile w;
  EXPECT_FALSE(w.CreateForWriting((dir.path() / "no" / "such" / "dir").c_str()));
  EXPECT_NE(w.lastError, 0u);
}
