#include "assets/jpeg_idct.h"

#include "assets/jpeg_huffman.h"

#if JPEG_HAS_AVX2_KERNELS
#include <immintrin.h>
#endif

// The scalar and vector kernels must round alike: no fused multiply-add anywhere.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace {
// The 1-D butterfly on eight values in place, for one float or for eight in a vector. Inputs in
// order 0 … 7, outputs in order 0 … 7 (the even part e, the odd part o: e0 ± o7, e1 ± o6,
// e2 ± o5, e3 ± o4).
template <class V>
inline __attribute__((always_inline)) void AanButterfly(V (&v)[8], const V& c1414, const V& c1847,
                                                        const V& c1082, const V& c2613) {
  // Even part.
  const V t0 = v[0], t1 = v[2], t2 = v[4], t3 = v[6];
  const V t10 = t0 + t2;
  const V t11 = t0 - t2;
  const V t13 = t1 + t3;
  const V t12 = (t1 - t3) * c1414 - t13;
  const V e0 = t10 + t13;
  const V e3 = t10 - t13;
  const V e1 = t11 + t12;
  const V e2 = t11 - t12;
  // Odd part.
  const V t4 = v[1], t5 = v[3], t6 = v[5], t7 = v[7];
  const V z13 = t6 + t5;
  const V z10 = t6 - t5;
  const V z11 = t4 + t7;
  const V z12 = t4 - t7;
  const V o7 = z11 + z13;
  const V u11 = (z11 - z13) * c1414;
  const V z5 = (z10 + z12) * c1847;
  const V u10 = c1082 * z12 - z5;
  const V u12 = z5 - c2613 * z10;
  const V o6 = u12 - o7;
  const V o5 = u11 - o6;
  const V o4 = u10 + o5;
  v[0] = e0 + o7;
  v[7] = e0 - o7;
  v[1] = e1 + o6;
  v[6] = e1 - o6;
  v[2] = e2 + o5;
  v[5] = e2 - o5;
  v[4] = e3 + o4;
  v[3] = e3 - o4;
}

constexpr float k1414 = 1.414213562f;  // 2 cos(π/4)
constexpr float k1847 = 1.847759065f;  // 2 cos(π/8)
constexpr float k1082 = 1.082392200f;  // 2 (cos(π/8) − cos(3π/8))
constexpr float k2613 = 2.613125930f;  // 2 (cos(π/8) + cos(3π/8))
}  // namespace

void PrescaleQuantizationTable(const uint8_t zigzagBytes[64], float table[64]) {
  for (int n = 0; n < 64; ++n)
    table[n] = static_cast<float>(zigzagBytes[kNaturalToZigzag[n]]) * (kAanScale[n / 8] * kAanScale[n % 8]);
}

void InverseDctScalar(const int16_t* coefficients, const float* quantization, uint8_t* out, ptrdiff_t stride) {
  float work[64];
  // Columns, dequantising on the way in. A column without AC energy is flat.
  for (int column = 0; column < 8; ++column) {
    bool acFree = true;
    for (int row = 1; row < 8; ++row) acFree = acFree && coefficients[row * 8 + column] == 0;
    if (acFree) {
      const float flat = coefficients[column] * quantization[column];
      for (int row = 0; row < 8; ++row) work[row * 8 + column] = flat;
      continue;
    }
    float v[8];
    for (int row = 0; row < 8; ++row) v[row] = coefficients[row * 8 + column] * quantization[row * 8 + column];
    AanButterfly(v, k1414, k1847, k1082, k2613);
    for (int row = 0; row < 8; ++row) work[row * 8 + column] = v[row];
  }
  // Rows, then the samples.
  for (int row = 0; row < 8; ++row) {
    float v[8];
    for (int column = 0; column < 8; ++column) v[column] = work[row * 8 + column];
    AanButterfly(v, k1414, k1847, k1082, k2613);
    for (int column = 0; column < 8; ++column) out[row * stride + column] = SampleFromTransform(v[column]);
  }
}

#if JPEG_HAS_AVX2_KERNELS
namespace {
__attribute__((target("avx2"))) inline void Transpose8x8(__m256 (&v)[8]) {
  const __m256 t0 = _mm256_unpacklo_ps(v[0], v[1]);
  const __m256 t1 = _mm256_unpackhi_ps(v[0], v[1]);
  const __m256 t2 = _mm256_unpacklo_ps(v[2], v[3]);
  const __m256 t3 = _mm256_unpackhi_ps(v[2], v[3]);
  const __m256 t4 = _mm256_unpacklo_ps(v[4], v[5]);
  const __m256 t5 = _mm256_unpackhi_ps(v[4], v[5]);
  const __m256 t6 = _mm256_unpacklo_ps(v[6], v[7]);
  const __m256 t7 = _mm256_unpackhi_ps(v[6], v[7]);
  const __m256 s0 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s1 = _mm256_shuffle_ps(t0, t2, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 s2 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s3 = _mm256_shuffle_ps(t1, t3, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 s4 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s5 = _mm256_shuffle_ps(t4, t6, _MM_SHUFFLE(3, 2, 3, 2));
  const __m256 s6 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(1, 0, 1, 0));
  const __m256 s7 = _mm256_shuffle_ps(t5, t7, _MM_SHUFFLE(3, 2, 3, 2));
  v[0] = _mm256_permute2f128_ps(s0, s4, 0x20);
  v[1] = _mm256_permute2f128_ps(s1, s5, 0x20);
  v[2] = _mm256_permute2f128_ps(s2, s6, 0x20);
  v[3] = _mm256_permute2f128_ps(s3, s7, 0x20);
  v[4] = _mm256_permute2f128_ps(s0, s4, 0x31);
  v[5] = _mm256_permute2f128_ps(s1, s5, 0x31);
  v[6] = _mm256_permute2f128_ps(s2, s6, 0x31);
  v[7] = _mm256_permute2f128_ps(s3, s7, 0x31);
}

// Eight transform outputs → eight range-limited samples as int32: with j = i & 1023, the range
// table is ((j + 512) & 1023) − 384 saturated to 0 … 255 (the saturation happens when packing).
__attribute__((target("avx2"))) inline __m256i RangeLimit(__m256 x) {
  __m256i i = _mm256_cvttps_epi32(x);  // INT32_MIN when out of range, as TruncateToInt32
  i = _mm256_srai_epi32(_mm256_add_epi32(i, _mm256_set1_epi32(4)), 3);
  i = _mm256_and_si256(_mm256_add_epi32(i, _mm256_set1_epi32(512)), _mm256_set1_epi32(1023));
  return _mm256_sub_epi32(i, _mm256_set1_epi32(384));
}

// Four rows of eight int32 samples → 32 bytes, rows in order.
__attribute__((target("avx2"))) inline __m256i PackFourRows(__m256i a, __m256i b, __m256i c, __m256i d) {
  // packs works within 128-bit halves: bytes come out as a0-3 b0-3 c0-3 d0-3 | a4-7 b4-7 c4-7 d4-7.
  const __m256i packed = _mm256_packus_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
  return _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
}

__attribute__((target("avx2"))) inline void StoreFourRows(__m256i rows, uint8_t* out, ptrdiff_t stride) {
  const __m128i low = _mm256_castsi256_si128(rows);
  const __m128i high = _mm256_extracti128_si256(rows, 1);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), low);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + stride), _mm_unpackhi_epi64(low, low));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * stride), high);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3 * stride), _mm_unpackhi_epi64(high, high));
}
}  // namespace

// All eight columns at once: vector r holds row r. The column shortcut of the scalar kernel is
// not needed here; the full butterfly on an AC-free column gives the same values.
__attribute__((target("avx2"))) void InverseDctAvx2(const int16_t* coefficients, const float* quantization,
                                                    uint8_t* out, ptrdiff_t stride) {
  __m256 v[8];
  for (int row = 0; row < 8; ++row) {
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coefficients + row * 8));
    v[row] = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(raw)), _mm256_loadu_ps(quantization + row * 8));
  }
  const __m256 c1414 = _mm256_set1_ps(k1414), c1847 = _mm256_set1_ps(k1847);
  const __m256 c1082 = _mm256_set1_ps(k1082), c2613 = _mm256_set1_ps(k2613);
  AanButterfly(v, c1414, c1847, c1082, c2613);  // columns
  Transpose8x8(v);
  AanButterfly(v, c1414, c1847, c1082, c2613);  // rows: vector c now holds output c of every row
  Transpose8x8(v);
  __m256i s[8];
  for (int row = 0; row < 8; ++row) s[row] = RangeLimit(v[row]);
  StoreFourRows(PackFourRows(s[0], s[1], s[2], s[3]), out, stride);
  StoreFourRows(PackFourRows(s[4], s[5], s[6], s[7]), out + 4 * stride, stride);
}
#endif
