// Chroma upsampling by replication and YCbCr → RGB conversion.
//
// Luma pixel (row i, column j) of an MCU takes chroma sample (i / V, j / H) of the MCU's 8 × 8 Cb
// and Cr blocks. Colour follows JFIF with every product truncated toward zero:
//   red   = clamp(Y + trunc(1.402 (Cr − 128)))
//   green = clamp(Y + trunc(−0.34414 (Cb − 128) − 0.71414 (Cr − 128)))
//   blue  = clamp(Y + trunc(1.772 (Cb − 128)))
// The scalar kernel reads the three terms from tables computed in double precision; the vector
// kernel computes them in single precision, which gives the same integer for every one of the
// 256 and 65,536 possible inputs (checked exhaustively by the unit tests).
#pragma once
#include <cstddef>
#include <cstdint>

#include "assets/jpeg_kernels.h"

struct JpegColorTables {
  int16_t crToRed[256];         // trunc(1.402 (v − 128))
  int16_t cbToBlue[256];        // trunc(1.772 (v − 128))
  int16_t green[256 * 256];     // indexed by Cr then Cb
};
// Built once, on first use.
const JpegColorTables& ColorTables();

void ConvertMcuScalar(const McuSamples& samples, int h, int v, uint8_t* out, ptrdiff_t stride);
#if JPEG_HAS_AVX2_KERNELS
void ConvertMcuAvx2(const McuSamples& samples, int h, int v, uint8_t* out, ptrdiff_t stride);
#endif
