// The decoder against libjpeg-turbo on real files of every accepted MCU shape, odd sizes and
// restart intervals, all made here with libjpeg-turbo, decoded by it with its float IDCT and
// replicated chroma:
// - the Y, Cb, Cr samples agree within 1 (ours round x / 8 after truncating x, libjpeg rounds to
//   nearest);
// - the colours agree within 4: on top of that, our colour terms are truncated where libjpeg's
//   are rounded, and a sample off by 1 moves blue by 1.772;
// - the scalar and vector kernels agree to the byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "assets/jpeg_decoder.h"
#include "tests/support/jpeg_pictures.h"

namespace {
struct ReferenceCase {
  const char* name;
  int width, height;
  int lumaH, lumaV;
  int restartInterval;
  int quality;
  bool optimizeCoding;
};

const ReferenceCase kCases[] = {
    {"444", 64, 48, 1, 1, 0, 90, false},
    {"422", 64, 48, 2, 1, 0, 90, false},
    {"440", 64, 48, 1, 2, 0, 90, false},
    {"420", 64, 48, 2, 2, 0, 90, false},
    {"420_one_mcu_16x16", 16, 16, 2, 2, 0, 90, false},
    {"420_odd_17x9", 17, 9, 2, 2, 0, 90, false},
    {"444_one_pixel", 1, 1, 1, 1, 0, 90, false},
    {"422_odd_33x65", 33, 65, 2, 1, 0, 85, false},
    {"440_odd_100x7", 100, 7, 1, 2, 0, 75, false},
    {"420_restart_1", 48, 40, 2, 2, 1, 90, false},
    {"444_restart_3", 61, 29, 1, 1, 3, 90, false},
    {"422_restart_7_optimized", 75, 50, 2, 1, 7, 90, true},
    {"420_quality_100", 40, 40, 2, 2, 0, 100, false},
    {"420_quality_20_optimized", 130, 66, 2, 2, 5, 20, true},
    {"444_large_optimized", 301, 203, 1, 1, 0, 95, true},
};

// Stands in for the colour conversion to expose the samples: Y, Cb, Cr, 0 per pixel.
void WriteSamples(const McuSamples& samples, int h, int v, uint8_t* out, ptrdiff_t stride) {
  for (int i = 0; i < 8 * v; ++i) {
    for (int j = 0; j < 8 * h; ++j) {
      uint8_t* pixel = out + i * stride + j * 4;
      const int chroma = (i / v) * 8 + j / h;
      pixel[0] = samples.luma[i * 16 + j];
      pixel[1] = samples.cb[chroma];
      pixel[2] = samples.cr[chroma];
      pixel[3] = 0;
    }
  }
}

std::vector<uint8_t> DecodeWithShow(const std::vector<uint8_t>& file, const JpegKernels& kernels, int32_t& width,
                                    int32_t& height) {
  JpegDecoder decoder;
  decoder.UseKernels(kernels);
  if (!decoder.ReadHeader(file.data(), file.size(), width, height)) {
    ADD_FAILURE() << decoder.LastError();
    return {};
  }
  decoder.Decode();
  uint8_t* pixels = nullptr;
  if (!decoder.TakeImage(width, height, pixels)) {
    ADD_FAILURE() << decoder.LastError();
    return {};
  }
  std::vector<uint8_t> result(pixels, pixels + static_cast<size_t>(width) * height * 4);
  std::free(pixels);
  return result;
}

class JpegReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(JpegReference, SamplesWithinOneColoursWithinFourKernelsAgree) {
  const ReferenceCase& c = GetParam();
  const auto picture = jpeg_pictures::MakePhotoLike(c.width, c.height, static_cast<unsigned>(c.width * 31 + c.height));
  jpeg_pictures::EncodeOptions options;
  options.lumaH = c.lumaH;
  options.lumaV = c.lumaV;
  options.restartInterval = c.restartInterval;
  options.quality = c.quality;
  options.optimizeCoding = c.optimizeCoding;
  const std::vector<uint8_t> file = jpeg_pictures::Encode(picture, options);
  ASSERT_FALSE(file.empty());

  jpeg_pictures::DecodedPicture reference, referenceSamples;
  ASSERT_TRUE(jpeg_pictures::DecodeReference(file.data(), file.size(), reference));
  ASSERT_TRUE(jpeg_pictures::DecodeReference(file.data(), file.size(), referenceSamples, nullptr, JCS_YCbCr));

  int32_t width = 0, height = 0;
  const std::vector<uint8_t> best = DecodeWithShow(file, BestJpegKernels(), width, height);
  ASSERT_EQ(width, c.width);
  ASSERT_EQ(height, c.height);
  ASSERT_EQ(reference.width, width);
  ASSERT_EQ(reference.height, height);
  ASSERT_EQ(best.size(), reference.pixels.size());

  const JpegKernels sampleKernels = {"samples", BestJpegKernels().inverseDct, WriteSamples};
  const std::vector<uint8_t> samples = DecodeWithShow(file, sampleKernels, width, height);
  ASSERT_EQ(samples.size() / 4 * 3, referenceSamples.pixels.size());
  int worstSample = 0, worstColour = 0;
  for (size_t pixel = 0; pixel < samples.size() / 4; ++pixel) {
    for (int channel = 0; channel < 3; ++channel) {
      worstSample = std::max(worstSample, std::abs(samples[pixel * 4 + channel] - referenceSamples.pixels[pixel * 3 + channel]));
      worstColour = std::max(worstColour, std::abs(best[pixel * 4 + channel] - reference.pixels[pixel * 4 + channel]));
    }
  }
  EXPECT_LE(worstSample, 1);
  EXPECT_LE(worstColour, 4);

  int32_t scalarWidth = 0, scalarHeight = 0;
  const std::vector<uint8_t> scalar = DecodeWithShow(file, ScalarJpegKernels(), scalarWidth, scalarHeight);
  EXPECT_EQ(scalar, best) << "the vector kernels differ from the scalar ones";
}

INSTANTIATE_TEST_SUITE_P(Files, JpegReference, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });
}  // namespace
