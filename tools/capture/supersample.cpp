#include "tools/capture/supersample.h"

#include <cstddef>
#include <vector>

namespace {

// The k rows of a block row are summed column by column (a loop the compiler vectorises; 16 bits
// hold 16 × 255), then k columns at a time, with k and the channels known to the compiler for
// the frames the capture reads back (BGRA).
template <int K, int Channels>
void SumColumns(const uint16_t* sums, int width, uint8_t* out) {
  constexpr uint32_t Count = K * K, Half = Count / 2;
  for (int x = 0; x < width; ++x, sums += K * Channels, out += Channels)
    for (int c = 0; c < Channels; ++c) {
      uint32_t sum = 0;
      for (int dx = 0; dx < K; ++dx) sum += sums[dx * Channels + c];
      out[c] = static_cast<uint8_t>((sum + Half) / Count);
    }
}

}  // namespace

void AverageBlocks(const uint8_t* in, int width, int height, int k, int channels, uint8_t* out) {
  const size_t inRow = static_cast<size_t>(width) * k * channels;
  const size_t outRow = static_cast<size_t>(width) * channels;
  std::vector<uint16_t> sums(inRow);
  for (int y = 0; y < height; ++y) {
    const uint8_t* rows = in + static_cast<size_t>(y) * k * inRow;
    for (size_t i = 0; i < inRow; ++i) sums[i] = rows[i];
    for (int r = 1; r < k; ++r)
      for (size_t i = 0; i < inRow; ++i) sums[i] = static_cast<uint16_t>(sums[i] + rows[r * inRow + i]);
    uint8_t* target = out + static_cast<size_t>(y) * outRow;
    switch (channels == 4 ? k : 0) {
      case 2: SumColumns<2, 4>(sums.data(), width, target); break;
      case 3: SumColumns<3, 4>(sums.data(), width, target); break;
      case 4: SumColumns<4, 4>(sums.data(), width, target); break;
      default: {
        const uint32_t count = static_cast<uint32_t>(k * k);
        for (size_t i = 0; i < outRow; ++i) {
          uint32_t sum = 0;
          for (int dx = 0; dx < k; ++dx) sum += sums[(i / channels) * k * channels + dx * channels + i % channels];
          target[i] = static_cast<uint8_t>((sum + count / 2) / count);
        }
      }
    }
  }
}
