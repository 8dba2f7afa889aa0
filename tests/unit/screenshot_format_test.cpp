/*
 * Checks the bitmap header byte by byte for one picture size, and the numbering of screenshot file
 * names.
 */
#include <gtest/gtest.h>

#include "app/screenshot.h"

namespace {
// Lowest byte first. The top byte is widened to unsigned before its shift, which could otherwise
// reach the sign bit of an int.
uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
}  // namespace

TEST(ScreenshotFormat, HeaderFor800x600) {
  const auto h = MakeBmpHeader(800, 600);
  EXPECT_EQ(h[0], 'B');
  EXPECT_EQ(h[1], 'M');
  // A row is 800 × 3 = 2400 bytes, already a multiple of four, so 600 rows make 1440000, plus 54
  // for the header.
  EXPECT_EQ(Read32(&h[2]), 1440054u);  // file size
  EXPECT_EQ(Read32(&h[6]), 0u);
  EXPECT_EQ(Read32(&h[10]), 54u);
  EXPECT_EQ(Read32(&h[14]), 40u);
  EXPECT_EQ(Read32(&h[18]), 800u);
  EXPECT_EQ(Read32(&h[22]), 600u);
  EXPECT_EQ(Read16(&h[26]), 1);
  EXPECT_EQ(Read16(&h[28]), 24);
  EXPECT_EQ(Read32(&h[30]), 0u);
  EXPECT_EQ(Read32(&h[34]), 1440000u);
  for (int i = 38; i < 54; ++i) EXPECT_EQ(h[i], 0) << "byte " << i;
}

TEST(ScreenshotFormat, NamesCountFromZeroWithThreeDigitsAndMoreFromAThousand) {
  EXPECT_EQ(ScreenshotFileName(0), "screenshot000.bmp");
  EXPECT_EQ(ScreenshotFileName(1), "screenshot001.bmp");
  EXPECT_EQ(ScreenshotFileName(999), "screenshot999.bmp");
  EXPECT_EQ(ScreenshotFileName(1000), "screenshot1000.bmp");
}
