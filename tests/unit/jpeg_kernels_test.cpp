// The inverse DCT and the colour conversion: the arithmetic's fixed points, and the vector
// kernels giving exactly the scalar kernels' bytes on every kind of block.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "assets/jpeg_color.h"
#include "assets/jpeg_huffman.h"
#include "assets/jpeg_idct.h"

namespace {
std::vector<uint8_t> Transform(const JpegKernels& kernels, const int16_t* coefficients, const float* quantization) {
  std::vector<uint8_t> samples(8 * 16, 0xAA);  // stride 16: the bytes beside the block must stay
  kernels.inverseDct(coefficients, quantization, samples.data(), 16);
  return samples;
}

TEST(JpegIdct, LoneDcOfEightWithQuantiserOneGives129Everywhere) {
  int16_t coefficients[kCoefficientSlots] = {8};
  uint8_t ones[64];
  std::memset(ones, 1, sizeof ones);
  float quantization[64];
  PrescaleQuantizationTable(ones, quantization);
  EXPECT_EQ(quantization[0], 1.0f);
  for (const JpegKernels* kernels : {&ScalarJpegKernels(), &BestJpegKernels()}) {
    const std::vector<uint8_t> samples = Transform(*kernels, coefficients, quantization);
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 16; ++column)
        EXPECT_EQ(samples[row * 16 + column], column < 8 ? 129 : 0xAA) << kernels->name << " " << row << "," << column;
  }
  EXPECT_EQ(FlatBlockSample(8, quantization), 129);
}

TEST(JpegIdct, QuantizationTableIsPrescaledInNaturalOrder) {
  uint8_t zigzag[64];
  for (int i = 0; i < 64; ++i) zigzag[i] = static_cast<uint8_t>(i + 1);
  float table[64];
  PrescaleQuantizationTable(zigzag, table);
  for (int n = 0; n < 64; ++n)
    EXPECT_EQ(table[n], static_cast<float>(kNaturalToZigzag[n] + 1) * (kAanScale[n / 8] * kAanScale[n % 8])) << n;
}

TEST(JpegIdct, RangeTableClampsAndWraps) {
  const struct {
    float x;
    int sample;
  } cases[] = {
      {0.0f, 128},      {3.9f, 128},   {4.0f, 129},     {-4.0f, 128},   {-4.5f, 128},  {-12.0f, 127},
      {1016.0f, 255},   {1020.0f, 255}, {-1024.0f, 0},  {-1028.0f, 0},  {4000.0f, 255}, {-4000.0f, 0},
      {4092.0f, 0},     // |x / 8| past 511: the table wraps, as it always has
      {3e9f, 128},      {-3e9f, 128},  // outside int32: truncated to INT32_MIN by both kernels
  };
  for (const auto& c : cases) EXPECT_EQ(SampleFromTransform(c.x), c.sample) << c.x;
  EXPECT_EQ(kSampleRange[0], 128);
  EXPECT_EQ(kSampleRange[127], 255);
  EXPECT_EQ(kSampleRange[128], 255);
  EXPECT_EQ(kSampleRange[511], 255);
  EXPECT_EQ(kSampleRange[512], 0);
  EXPECT_EQ(kSampleRange[895], 0);
  EXPECT_EQ(kSampleRange[896], 0);
  EXPECT_EQ(kSampleRange[1023], 127);
}

// Blocks of every shape the kernels treat differently: dense, sparse, one row, one column, DC
// only, extreme values (past the range table and past int32 after the transform), and a
// quantiser with zeros (negative zero products).
TEST(JpegIdct, VectorKernelGivesTheScalarBytes) {
  if (&BestJpegKernels() == &ScalarJpegKernels()) GTEST_SKIP() << "no vector kernels on this processor";
  std::mt19937 random(1234);
  enum Shape { Dense, Sparse, OneRow, OneColumn, DcOnly, Extreme, Count };
  for (int trial = 0; trial < 6000; ++trial) {
    const Shape shape = static_cast<Shape>(trial % Count);
    int16_t coefficients[kCoefficientSlots] = {};
    uint8_t zigzagQuant[64];
    for (uint8_t& q : zigzagQuant) q = static_cast<uint8_t>(random() % 64 + (trial % 7 == 0 ? 0 : 1));
    if (trial % 11 == 0) zigzagQuant[random() % 64] = 255;
    float quantization[64];
    PrescaleQuantizationTable(zigzagQuant, quantization);
    const auto value = [&](int spread) { return static_cast<int16_t>(static_cast<int>(random() % (2 * spread + 1)) - spread); };
    for (int n = 0; n < 64; ++n) {
      const bool set = shape == Dense ? true
                       : shape == Sparse ? random() % 8 == 0
                       : shape == OneRow ? n < 8
                       : shape == OneColumn ? n % 8 == 0
                       : shape == DcOnly ? n == 0
                                         : random() % 2 == 0;
      if (set) coefficients[n] = shape == Extreme ? value(32767) : value(n == 0 ? 1000 : 60);
    }
    ASSERT_EQ(Transform(ScalarJpegKernels(), coefficients, quantization),
              Transform(BestJpegKernels(), coefficients, quantization))
        << "trial " << trial;
  }
}

TEST(JpegColor, TablesHoldTheTruncatedTerms) {
  const JpegColorTables& tables = ColorTables();
  const struct {
    int cb, cr, red, green, blue;
  } cases[] = {
      {128, 128, 0, 0, 0},       // neutral: no colour terms at all
      {255, 255, 178, -134, 225},  // 1.402 × 127 = 178.05; −0.34414 × 127 − 0.71414 × 127 = −134.4; 1.772 × 127 = 225.04
      {0, 0, -179, 135, -226},    // truncated toward zero, not down
      {129, 127, -1, 0, 1},       // −1.402 → −1; 0.71414 − 0.34414 = 0.37 → 0; 1.772 → 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tables.crToRed[c.cr], c.red);
    EXPECT_EQ(tables.green[c.cr * 256 + c.cb], c.green);
    EXPECT_EQ(tables.cbToBlue[c.cb], c.blue);
  }
}

McuSamples FilledSamples(uint8_t y, uint8_t cb, uint8_t cr) {
  McuSamples samples;
  std::memset(samples.luma, y, sizeof samples.luma);
  std::memset(samples.cb, cb, sizeof samples.cb);
  std::memset(samples.cr, cr, sizeof samples.cr);
  return samples;
}

TEST(JpegColor, MidGreyStaysMidGrey) {
  const McuSamples samples = FilledSamples(128, 128, 128);
  for (const JpegKernels* kernels : {&ScalarJpegKernels(), &BestJpegKernels()}) {
    uint8_t pixels[8 * 8 * 4];
    kernels->convertMcu(samples, 1, 1, pixels, 32);
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(pixels[i * 4 + 0], 128) << kernels->name;
      EXPECT_EQ(pixels[i * 4 + 1], 128) << kernels->name;
      EXPECT_EQ(pixels[i * 4 + 2], 128) << kernels->name;
    }
  }
}

// Every (Cb, Cr) pair with luma values that drive each channel to both ends of its clamp, in
// all four MCU shapes: the vector kernel's single-precision terms equal the double-precision
// tables everywhere, and chroma lands on the right pixels.
TEST(JpegColor, VectorKernelGivesTheScalarBytesForEveryChromaPair) {
  if (&BestJpegKernels() == &ScalarJpegKernels()) GTEST_SKIP() << "no vector kernels on this processor";
  const int shapes[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  McuSamples samples;
  for (int i = 0; i < 256; ++i) samples.luma[i] = static_cast<uint8_t>((i * 37 + 11) & 255);
  for (int first = 0; first < 65536; first += 64) {
    for (int i = 0; i < 64; ++i) {
      samples.cb[i] = static_cast<uint8_t>((first + i) & 255);
      samples.cr[i] = static_cast<uint8_t>((first + i) >> 8);
    }
    for (const auto& shape : shapes) {
      const int h = shape[0], v = shape[1];
      const ptrdiff_t stride = 8 * h * 4 + 12;  // a gap after each row must stay untouched
      std::vector<uint8_t> scalar(stride * 8 * v, 0x55), vector(stride * 8 * v, 0x55);
      ScalarJpegKernels().convertMcu(samples, h, v, scalar.data(), stride);
      BestJpegKernels().convertMcu(samples, h, v, vector.data(), stride);
      ASSERT_EQ(scalar, vector) << "chroma pairs from " << first << ", MCU " << h << "x" << v;
    }
  }
}

TEST(JpegColor, ChromaIsReplicatedOverEachMcuShape) {
  const int shapes[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (const auto& shape : shapes) {
    const int h = shape[0], v = shape[1];
    McuSamples samples = FilledSamples(100, 128, 128);
    for (int i = 0; i < 64; ++i) samples.cb[i] = static_cast<uint8_t>(64 + i);  // blue term differs per sample
    std::vector<uint8_t> pixels(16 * 16 * 4);
    ScalarJpegKernels().convertMcu(samples, h, v, pixels.data(), 16 * 4);
    for (int i = 0; i < 8 * v; ++i) {
      for (int j = 0; j < 8 * h; ++j) {
        const int cb = 64 + (i / v) * 8 + j / h;
        const int expectedBlue = std::clamp(100 + static_cast<int>(1.772 * (cb - 128)), 0, 255);
        ASSERT_EQ(pixels[(i * 16 + j) * 4], expectedBlue) << h << "x" << v << " at " << i << "," << j;
        ASSERT_EQ(pixels[(i * 16 + j) * 4 + 3], 255);
      }
    }
  }
}
}  // namespace
