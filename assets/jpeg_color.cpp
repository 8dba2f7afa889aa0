/*
 * Turns the samples of one MCU into 8h × 8v pixels of four bytes: blue, green, red, 255. The
 * scalar kernel looks up each pixel's colour terms in tables filled on first use. The vector
 * kernel computes the terms for a row of eight chroma samples at once and reuses them for the v
 * luma rows below it. Both step through luma by 16 bytes a row and chroma by 8, and write the
 * whole MCU without clipping, so `out` needs room for all of it.
 */
#include "assets/jpeg_color.h"

#include <algorithm>

#if JPEG_HAS_AVX2_KERNELS
#include <immintrin.h>
#endif

// The vector kernel's single-precision terms match the tables only without fused multiply-add.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

const JpegColorTables& ColorTables() {
  static JpegColorTables tables;
  // A function-local static is initialised once and concurrent first callers wait for it, so
  // nobody sees half-filled tables.
  static const bool built = [] {
    for (int v = 0; v < 256; ++v) {
      // The cast drops the fraction toward zero: v = 0 gives −179.456, stored as −179, where
      // rounding down would give −180.
      tables.crToRed[v] = static_cast<int16_t>(1.402 * (v - 128));
      tables.cbToBlue[v] = static_cast<int16_t>(1.772 * (v - 128));
    }
    for (int cr = 0; cr < 256; ++cr)
      for (int cb = 0; cb < 256; ++cb)
        tables.green[cr * 256 + cb] = static_cast<int16_t>(-0.34414 * (cb - 128) - 0.71414 * (cr - 128));
    return true;
  }();
  (void)built;
  return tables;
}

void ConvertMcuScalar(const McuSamples& samples, int h, int v, uint8_t* out, ptrdiff_t stride) {
  const JpegColorTables& tables = ColorTables();
  for (int i = 0; i < 8 * v; ++i) {
    uint8_t* pixel = out + i * stride;
    for (int j = 0; j < 8 * h; ++j, pixel += 4) {
      const int y = samples.luma[i * 16 + j];
      // With h = v = 2, pixel i = 5, j = 9 takes chroma sample 2 · 8 + 4 = 20.
      const int chroma = (i / v) * 8 + j / h;
      const int cb = samples.cb[chroma];
      const int cr = samples.cr[chroma];
      // Clamping must precede the narrowing: y = 255 with cb = 255 sums to 480, which would wrap
      // to 224.
      pixel[0] = static_cast<uint8_t>(std::clamp(y + tables.cbToBlue[cb], 0, 255));
      pixel[1] = static_cast<uint8_t>(std::clamp(y + tables.green[cr * 256 + cb], 0, 255));
      pixel[2] = static_cast<uint8_t>(std::clamp(y + tables.crToRed[cr], 0, 255));
      pixel[3] = 255;
    }
  }
}

#if JPEG_HAS_AVX2_KERNELS
namespace {
// Packing the two 128-bit halves keeps lanes 0 … 7 in order; a 256-bit pack would interleave them.
__attribute__((target("avx2"))) inline __m128i PackToInt16(__m256i x) {
  return _mm_packs_epi32(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
}

// Eight pixels: luma bytes plus per-pixel red, green and blue terms (int16) → blue, green, red,
// 255 with the sums saturated to 0 … 255.
__attribute__((target("avx2"))) inline void WriteEightPixels(const uint8_t* luma, __m128i red, __m128i green,
                                                             __m128i blue, uint8_t* out) {
  const __m128i y = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(luma)));
  // The second operand only fills the upper eight bytes, which the low unpacks below ignore.
  const __m128i r = _mm_packus_epi16(_mm_add_epi16(y, red), y);
  const __m128i g = _mm_packus_epi16(_mm_add_epi16(y, green), y);
  const __m128i b = _mm_packus_epi16(_mm_add_epi16(y, blue), y);
  const __m128i bg = _mm_unpacklo_epi8(b, g);
  const __m128i ra = _mm_unpacklo_epi8(r, _mm_set1_epi8(-1));
  // Interleaving 16-bit pairs joins (b, g) with (r, 255), four pixels per store.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(bg, ra));
}
}  // namespace

__attribute__((target("avx2"))) void ConvertMcuAvx2(const McuSamples& samples, int h, int v, uint8_t* out,
                                                    ptrdiff_t stride) {
  const __m256 redFromCr = _mm256_set1_ps(1.402f);
  const __m256 blueFromCb = _mm256_set1_ps(1.772f);
  const __m256 greenFromCb = _mm256_set1_ps(-0.34414f);
  const __m256 greenFromCr = _mm256_set1_ps(0.71414f);
  const __m256i center = _mm256_set1_epi32(128);
  for (int chromaRow = 0; chromaRow < 8; ++chromaRow) {
    // The three colour terms of the row's eight chroma samples.
    const __m128i cbBytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples.cb + chromaRow * 8));
    const __m128i crBytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples.cr + chromaRow * 8));
    const __m256 cb = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_cvtepu8_epi32(cbBytes), center));
    const __m256 cr = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_cvtepu8_epi32(crBytes), center));
    // This conversion truncates toward zero, like the casts that fill the tables.
    const __m128i red = PackToInt16(_mm256_cvttps_epi32(_mm256_mul_ps(cr, redFromCr)));
    const __m128i blue = PackToInt16(_mm256_cvttps_epi32(_mm256_mul_ps(cb, blueFromCb)));
    const __m128i green = PackToInt16(
        _mm256_cvttps_epi32(_mm256_sub_ps(_mm256_mul_ps(cb, greenFromCb), _mm256_mul_ps(cr, greenFromCr))));
    for (int dy = 0; dy < v; ++dy) {
      const int row = chromaRow * v + dy;
      const uint8_t* luma = samples.luma + row * 16;
      uint8_t* pixels = out + row * stride;
      if (h == 1) {
        WriteEightPixels(luma, red, green, blue, pixels);
      } else {
        // Each chroma sample covers two neighbouring pixels.
        WriteEightPixels(luma, _mm_unpacklo_epi16(red, red), _mm_unpacklo_epi16(green, green),
                         _mm_unpacklo_epi16(blue, blue), pixels);
        // Samples 4 … 7, each doubled, colour pixels 8 … 15, which start 8 · 4 = 32 bytes in.
        WriteEightPixels(luma + 8, _mm_unpackhi_epi16(red, red), _mm_unpackhi_epi16(green, green),
                         _mm_unpackhi_epi16(blue, blue), pixels + 32);
      }
    }
  }
}
#endif
