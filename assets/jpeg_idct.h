// Inverse DCT: the Arai–Agui–Nakajima factorisation in single-precision floats, columns first,
// then rows, on coefficients dequantised with tables pre-scaled for it.
//
// The factorisation leaves each output scaled by a(u) a(v) / 8 per coefficient; folding
// a(row) × a(column) into the quantisation table (PrescaleQuantizationTable) leaves only the
// division by 8, done while rounding to a sample.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "assets/jpeg_kernels.h"

// a(k) = √2 cos(kπ/16) for k ≥ 1, a(0) = 1.
inline constexpr float kAanScale[8] = {1.0f,         1.387039845f, 1.306562965f, 1.175875602f,
                                       1.0f,         0.785694958f, 0.541196100f, 0.275899379f};

// Natural entry n = the byte at zig-zag index zz(n) × a(n / 8) × a(n mod 8).
void PrescaleQuantizationTable(const uint8_t zigzagBytes[64], float table[64]);

// The post-DCT range table: R[j] = j + 128 for j = 0 … 127, 255 for 128 … 511, 0 for
// 512 … 895, j − 896 for 896 … 1023.
inline constexpr std::array<uint8_t, 1024> kSampleRange = [] {
  std::array<uint8_t, 1024> range{};
  for (int j = 0; j < 1024; ++j) {
    if (j < 128) range[j] = static_cast<uint8_t>(j + 128);
    else if (j < 512) range[j] = 255;
    else if (j < 896) range[j] = 0;
    else range[j] = static_cast<uint8_t>(j - 896);
  }
  return range;
}();

// float → int32 truncating toward zero; values outside int32 give INT32_MIN, as the x86 vector
// conversion does, so the scalar and vector kernels agree on every input.
inline int32_t TruncateToInt32(float x) {
  if (x >= -2147483648.0f && x < 2147483648.0f) return static_cast<int32_t>(x);
  return INT32_MIN;
}

// One output of the transform as a sample: clamp(round(x / 8) + 128) through the range table.
inline uint8_t SampleFromTransform(float x) {
  const int32_t i = (TruncateToInt32(x) + 4) >> 3;
  return kSampleRange[i & 1023];
}

// A block without AC coefficients is flat: every output of the transform is dc × q[0] exactly
// (the butterflies only add zeros to it), so all 64 samples are this one.
inline uint8_t FlatBlockSample(int16_t dc, const float* quantization) {
  return SampleFromTransform(static_cast<float>(dc) * quantization[0]);
}

void InverseDctScalar(const int16_t* coefficients, const float* quantization, uint8_t* out, ptrdiff_t stride);
#if JPEG_HAS_AVX2_KERNELS
void InverseDctAvx2(const int16_t* coefficients, const float* quantization, uint8_t* out, ptrdiff_t stride);
#endif
