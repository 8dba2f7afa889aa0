// RepackBgraToRgbFlipped: each pixel's blue, green, red to red, green, blue, the fourth byte
// dropped, the rows turned over, at widths whose rows are no multiple of four bytes.
#include <gtest/gtest.h>

#include <vector>

#include "assets/pixel_repack.h"

TEST(PixelRepack, ReordersEveryPixelAndTurnsTheRowsOver) {
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {3, 2}, {5, 3}, {2, 4}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const int w = size.width, h = size.height;
    std::vector<uint8_t> bgra(w * h * 4);
    for (size_t i = 0; i < bgra.size(); ++i) bgra[i] = static_cast<uint8_t>(i * 7 + 1);
    std::vector<uint8_t> rgb(w * h * 3 + 1, 0xAB);  // one guard byte past the end
    RepackBgraToRgbFlipped(bgra.data(), w, h, rgb.data());
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        const uint8_t* in = &bgra[((h - 1 - row) * w + x) * 4];
        const uint8_t* out = &rgb[(row * w + x) * 3];
        EXPECT_EQ(out[0], in[2]);
        EXPECT_EQ(out[1], in[1]);
        EXPECT_EQ(out[2], in[0]);
      }
    EXPECT_EQ(rgb.back(), 0xAB);
  }
}
