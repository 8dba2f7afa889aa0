// The hidden gesture's block: its size, its RAR beginning, and that it is the same every build.
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <cstring>

#include "tools/forge/archive/rar_writer.h"
#include "tools/forge/gesture_block.h"

TEST(GestureBlock, IsExactlyTheBlockSizeAndStartsWithTheRarSignature) {
  const std::vector<uint8_t> block = MakeGestureBlock();
  // ASSERT rather than EXPECT, since the next line reads the first seven bytes through a raw
  // pointer.
  ASSERT_EQ(block.size(), 76338u);
  EXPECT_EQ(std::memcmp(block.data(), "Rar!\x1a\x07\x00", 7), 0);
}

TEST(GestureBlock, MainHeaderSaysHeadersAreEncryptedAndItsCrcHolds) {
  const std::vector<uint8_t> block = MakeGestureBlock();
  // The signature takes bytes 0 to 6, so the main header starts at 7: a two-byte CRC, the type,
  // then flags and size, both little-endian.
  const uint8_t* main = block.data() + 7;
  EXPECT_EQ(main[2], 0x73);
  EXPECT_EQ(main[3] | main[4] << 8, 0x0080);
  EXPECT_EQ(main[5] | main[6] << 8, 13);
  // The CRC covers the 13-byte header without its own two bytes, hence 11, and RAR keeps just the
  // low 16 bits.
  EXPECT_EQ(RarCrc32(0, main + 2, 11) & 0xFFFF, uint32_t(main[0] | main[1] << 8));
}

TEST(GestureBlock, SameBytesEveryTimeAndNoiseAfterTheHeaders) {
  const std::vector<uint8_t> block = MakeGestureBlock();
  EXPECT_EQ(block, MakeGestureBlock());
  // The rest looks like ciphertext: every byte value turns up, none dominates.
  size_t counts[256] = {};
  // Noise starts at 20, which is 7 signature bytes plus 13 header bytes.
  for (size_t i = 20; i < block.size(); ++i) ++counts[block[i]];
  for (size_t value = 0; value < 256; ++value) {
    // 76318 bytes over 256 values average about 298 each.
    EXPECT_GT(counts[value], 150u) << value;
    EXPECT_LT(counts[value], 450u) << value;
  }
}

TEST(GestureBlock, ARarReaderCannotOpenItsHeaders) {
  const std::vector<uint8_t> block = MakeGestureBlock();
  archive* a = archive_read_new();
  archive_read_support_format_rar(a);
  ASSERT_EQ(archive_read_open_memory(a, block.data(), block.size()), ARCHIVE_OK);
  archive_entry* entry = nullptr;
  // Opening succeeds; reading the first entry is what must fail.
  EXPECT_EQ(archive_read_next_header(a, &entry), ARCHIVE_FATAL);
  archive_read_free(a);
}
