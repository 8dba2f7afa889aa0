// Any bytes through ReadHeader, Decode and TakeImage: no read or write outside the buffers, no
// undefined behaviour, no endless loop, whatever the file says. Each accepted file is decoded
// with the processor's vector kernels and with the scalar ones, which must agree to the byte
// (comparing them also reads every byte TakeImage hands over).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "assets/jpeg_decoder.h"

namespace {
// Larger pictures are read but not decoded: a 20-byte header can ask for a gigapixel, and the
// run would spend its time on a few inputs. The size checks of ReadHeader still run. 256 × 256
// keeps about a thousand inputs a second; a larger picture only runs the same MCU loop longer.
constexpr int64_t kMaxDecodedPixels = 256 * 256;

// The decoded picture, or null when the header was refused or the picture is too big to decode.
uint8_t* DecodeWith(const JpegKernels& kernels, const uint8_t* data, size_t size, int32_t& width, int32_t& height) {
  JpegDecoder decoder;
  decoder.UseKernels(kernels);
  if (!decoder.ReadHeader(data, size, width, height)) return nullptr;
  if (int64_t{width} * height > kMaxDecodedPixels) return nullptr;
  decoder.Decode();
  uint8_t* pixels = nullptr;
  if (!decoder.TakeImage(width, height, pixels)) std::abort();  // a header once read always decodes
  return pixels;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t width = 0, height = 0;
  uint8_t* best = DecodeWith(BestJpegKernels(), data, size, width, height);
  if (!best) return 0;
  int32_t scalarWidth = 0, scalarHeight = 0;
  uint8_t* scalar = DecodeWith(ScalarJpegKernels(), data, size, scalarWidth, scalarHeight);
  if (!scalar || scalarWidth != width || scalarHeight != height ||
      std::memcmp(best, scalar, static_cast<size_t>(width) * height * 4) != 0)
    std::abort();  // the vector kernels must give the scalar kernels' bytes
  std::free(best);
  std::free(scalar);
  return 0;
}
