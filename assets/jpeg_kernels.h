// The decoder's two inner kernels, the inverse DCT of one block and the colour conversion of one
// MCU, in a plain scalar form that follows the arithmetic step by step and in vector forms that
// give the same bytes faster. The best set for the processor is chosen once.
#pragma once
#include <cstddef>
#include <cstdint>

// Vector kernels exist for x86 processors with AVX2, compiled for that target function by
// function and chosen at run time, so the program still runs on processors without it.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define JPEG_HAS_AVX2_KERNELS 1
#else
#define JPEG_HAS_AVX2_KERNELS 0
#endif

// The decoded samples of one MCU before colour conversion.
struct McuSamples {
  alignas(32) uint8_t luma[16 * 16];  // 8H × 8V luma samples, rows 16 bytes apart
  alignas(32) uint8_t cb[64];         // one 8 × 8 block, rows 8 bytes apart
  alignas(32) uint8_t cr[64];
};

struct JpegKernels {
  const char* name;
  // Dequantises, transforms and range-limits one block of natural-order coefficients into
  // 8 × 8 samples, rows `stride` bytes apart.
  void (*inverseDct)(const int16_t* coefficients, const float* quantization, uint8_t* out, ptrdiff_t stride);
  // Replicates chroma over the MCU's 8H × 8V pixels (H, V = 1 or 2) and writes them as blue,
  // green, red, 255, rows `stride` bytes apart.
  void (*convertMcu)(const McuSamples& samples, int h, int v, uint8_t* out, ptrdiff_t stride);
};

const JpegKernels& ScalarJpegKernels();
const JpegKernels& BestJpegKernels();
