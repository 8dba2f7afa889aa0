// The MCU loop: entropy decoding, inverse DCT and colour conversion of each MCU straight into
// the picture, row by row of MCUs, with restarts; then handing the picture over.
//
// An MCU of luma factors H × V covers 8H × 8V pixels and holds H × V luma blocks in raster order
// (1 × 1; left, right; top, bottom; or the four quarters), then one Cb and one Cr block.
#include <cstdlib>
#include <cstring>

#include "assets/jpeg_decoder.h"
#include "assets/jpeg_idct.h"

void JpegDecoder::Decode() {
  if (state != State::HeaderRead) return;
  JpegBitReader reader;  // a local that never has its address taken: it stays in registers
  reader.Prime(file, fileSize, scanStart);
  for (Component& component : components) component.dcPredictor = 0;

  alignas(32) int16_t coefficients[kCoefficientSlots] = {};
  McuSamples samples;
  const int h = components[0].h;
  const int v = components[0].v;
  const uint32_t mcusAcross = paddedWidth / (8 * h);
  const uint32_t mcusDown = paddedHeight / (8 * v);
  const ptrdiff_t stride = static_cast<ptrdiff_t>(paddedWidth) * 4;
  const JpegKernels& k = *kernels;

  // The blocks of one MCU in decode order, with where their samples go.
  struct BlockPlan {
    Component* component;
    uint8_t* samples;
    ptrdiff_t stride;
  };
  BlockPlan plan[6];
  int blockCount = 0;
  for (int block = 0; block < h * v; ++block)
    plan[blockCount++] = {&components[0], samples.luma + (block / h) * 8 * 16 + (block % h) * 8, 16};
  plan[blockCount++] = {&components[1], samples.cb, 8};
  plan[blockCount++] = {&components[2], samples.cr, 8};

  uint32_t mcuNumber = 0;
  for (uint32_t mcuY = 0; mcuY < mcusDown; ++mcuY) {
    uint8_t* mcuRow = picture + static_cast<ptrdiff_t>(mcuY) * 8 * v * stride;
    for (uint32_t mcuX = 0; mcuX < mcusAcross; ++mcuX) {
      for (int b = 0; b < blockCount; ++b) {
        Component& component = *plan[b].component;
        const float* quantTable = quantization[component.quantSlot];
        if (DecodeBlock(reader, dcTables[component.dcSlot], acTables[component.acSlot], component.dcPredictor,
                        coefficients)) {
          k.inverseDct(coefficients, quantTable, plan[b].samples, plan[b].stride);
          std::memset(coefficients, 0, kCoefficientSlots * sizeof(int16_t));
        } else {
          const uint8_t flat = FlatBlockSample(coefficients[0], quantTable);
          for (int row = 0; row < 8; ++row) std::memset(plan[b].samples + row * plan[b].stride, flat, 8);
          coefficients[0] = 0;
        }
      }
      k.convertMcu(samples, h, v, mcuRow + static_cast<ptrdiff_t>(mcuX) * 8 * h * 4, stride);

      // MCUs count from 1 over the whole image; a restart also follows the last MCU when the
      // count is a multiple of the interval.
      ++mcuNumber;
      if (restartInterval != 0 && mcuNumber % restartInterval == 0) {
        endedEarly = endedEarly || reader.ConsumedPastEnd();
        reader = Restarted(reader);
        for (Component& component : components) component.dcPredictor = 0;
      }
    }
  }
  endedEarly = endedEarly || reader.ConsumedPastEnd();
  state = State::Decoded;
}

bool JpegDecoder::TakeImage(int32_t takeWidth, int32_t takeHeight, uint8_t*& pixels) {
  if (state != State::Decoded || takeWidth != width || takeHeight != height) return Fail(JpegMessage::NoDecodedImage);
  if (paddedWidth == width && paddedHeight == height) {
    pixels = picture;
    picture = nullptr;
  } else {
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    uint8_t* cropped = static_cast<uint8_t*>(std::malloc(rowBytes * height));
    if (!cropped) return Fail(JpegMessage::NoMemoryForImage);
    for (uint32_t row = 0; row < height; ++row)
      std::memcpy(cropped + row * rowBytes, picture + static_cast<size_t>(row) * paddedWidth * 4, rowBytes);
    pixels = cropped;
  }
  ReleaseBuffers();
  state = State::Idle;
  return true;
}
