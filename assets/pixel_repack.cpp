/*
 * Flips the rows and reorders the channels in one pass; the two buffers must not overlap.
 */
#include "assets/pixel_repack.h"

void RepackBgraToRgbFlipped(const uint8_t* bgra, int width, int height, uint8_t* rgb) {
  const size_t rowPixels = static_cast<size_t>(width);
  for (int row = 0; row < height; ++row) {
    // For height 3, output row 0 reads input row 2.
    const uint8_t* in = bgra + static_cast<size_t>(height - 1 - row) * rowPixels * 4;
    uint8_t* out = rgb + static_cast<size_t>(row) * rowPixels * 3;
    for (size_t x = 0; x < rowPixels; ++x, in += 4, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
}
