#include "tools/capture/supersample.h"

#include <cstddef>
#include <vector>

void AverageBlocks(const uint8_t* in, int width, int height, int k, int channels, uint8_t* out) {
  const size_t inRow = static_cast<size_t>(width) * k * channels;
  const size_t outRow = static_cast<size_t>(width) * channels;
  const uint32_t count = static_cast<uint32_t>(k * k), half = count / 2;
  std::vector<uint32_t> sums(outRow);
  for (int y = 0; y < height; ++y) {
    // The k rows of a block row summed column by column, then k columns at a time.
    sums.assign(outRow, 0);
    for (int r = 0; r < k; ++r) {
      const uint8_t* row = in + (static_cast<size_t>(y) * k + r) * inRow;
      for (int x = 0; x < width; ++x)
        for (int dx = 0; dx < k; ++dx)
          for (int c = 0; c < channels; ++c) sums[static_cast<size_t>(x) * channels + c] += row[(static_cast<size_t>(x) * k + dx) * channels + c];
    }
    uint8_t* target = out + static_cast<size_t>(y) * outRow;
    for (size_t i = 0; i < outRow; ++i) target[i] = static_cast<uint8_t>((sums[i] + half) / count);
  }
}
