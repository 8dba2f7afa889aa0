#include "assets/jpeg_idct.h"

#include "assets/jpeg_huffman.h"

#include <cstring>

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

// Eight int32 sample vectors, vector c holding column c of every row (lane = row), stored as
// eight rows of eight bytes. Packing gathers the bytes column-major within each 128-bit half,
// four columns by four rows; a byte shuffle turns each 4 × 4 square around and interleaving the
// two squares of a half gives whole rows.
__attribute__((target("avx2"))) inline void StoreColumns(const __m256i (&column)[8], uint8_t* out, ptrdiff_t stride) {
  // Bytes: half 0 = rows 0-3, half 1 = rows 4-7; within a half, column-major (column * 4 + row).
  const __m256i left = _mm256_packus_epi16(_mm256_packs_epi32(column[0], column[1]),
                                           _mm256_packs_epi32(column[2], column[3]));
  const __m256i right = _mm256_packus_epi16(_mm256_packs_epi32(column[4], column[5]),
                                            _mm256_packs_epi32(column[6], column[7]));
  const __m256i toRowMajor = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15,  //
                                              0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
  const __m256i leftRows = _mm256_shuffle_epi8(left, toRowMajor);    // row r: columns 0-3 in dword r
  const __m256i rightRows = _mm256_shuffle_epi8(right, toRowMajor);  // row r: columns 4-7 in dword r
  const __m256i rows01 = _mm256_unpacklo_epi32(leftRows, rightRows);  // rows 0, 1 | rows 4, 5
  const __m256i rows23 = _mm256_unpackhi_epi32(leftRows, rightRows);  // rows 2, 3 | rows 6, 7
  const __m128i low01 = _mm256_castsi256_si128(rows01), high01 = _mm256_extracti128_si256(rows01, 1);
  const __m128i low23 = _mm256_castsi256_si128(rows23), high23 = _mm256_extracti128_si256(rows23, 1);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), low01);
  _mm_storeh_pd(reinterpret_cast<double*>(out + stride), _mm_castsi128_pd(low01));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 2 * stride), low23);
  _mm_storeh_pd(reinterpret_cast<double*>(out + 3 * stride), _mm_castsi128_pd(low23));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * stride), high01);
  _mm_storeh_pd(reinterpret_cast<double*>(out + 5 * stride), _mm_castsi128_pd(high01));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6 * stride), high23);
  _mm_storeh_pd(reinterpret_cast<double*>(out + 7 * stride), _mm_castsi128_pd(high23));
}

// Blocks whose coefficients sit in one row or one column need a single 1-D butterfly: with only
// row 0 set, every column is AC-free and all rows of the column pass are equal, so every output
// row is the same; with only column 0 set, each row enters the row pass as (y, 0, …, 0) and
// comes out as eight times y. Both give exactly the bytes of the full transform.
__attribute__((target("avx2"))) void SingleRowBlock(const int16_t* coefficients, const float* quantization,
                                                   uint8_t* out, ptrdiff_t stride) {
  float v[8];
  for (int column = 0; column < 8; ++column) v[column] = coefficients[column] * quantization[column];
  AanButterfly(v, k1414, k1847, k1082, k2613);
  uint8_t row[8];
  for (int column = 0; column < 8; ++column) row[column] = SampleFromTransform(v[column]);
  for (int r = 0; r < 8; ++r) std::memcpy(out + r * stride, row, 8);
}

__attribute__((target("avx2"))) void SingleColumnBlock(const int16_t* coefficients, const float* quantization,
                                                      uint8_t* out, ptrdiff_t stride) {
  float v[8];
  for (int r = 0; r < 8; ++r) v[r] = coefficients[r * 8] * quantization[r * 8];
  AanButterfly(v, k1414, k1847, k1082, k2613);
  for (int r = 0; r < 8; ++r) std::memset(out + r * stride, SampleFromTransform(v[r]), 8);
}
}  // namespace

// All eight columns at once: vector r holds row r. The column shortcut of the scalar kernel is
// not needed here; the full butterfly on an AC-free column gives the same values.
__attribute__((target("avx2"))) void InverseDctAvx2(const int16_t* coefficients, const float* quantization,
                                                    uint8_t* out, ptrdiff_t stride) {
  const __m256i* rows = reinterpret_cast<const __m256i*>(coefficients);
  const __m256i rows01 = _mm256_loadu_si256(rows), rows23 = _mm256_loadu_si256(rows + 1);
  const __m256i rows45 = _mm256_loadu_si256(rows + 2), rows67 = _mm256_loadu_si256(rows + 3);
  const __m256i below0 = _mm256_or_si256(_mm256_or_si256(rows23, rows45), rows67);
  const __m256i notRow0 = _mm256_setr_epi16(0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m256i outsideRow0 = _mm256_or_si256(_mm256_and_si256(rows01, notRow0), below0);
  if (_mm256_testz_si256(outsideRow0, outsideRow0)) {
    SingleRowBlock(coefficients, quantization, out, stride);
    return;
  }
  const __m256i notColumn0 = _mm256_setr_epi16(0, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1);
  if (_mm256_testz_si256(_mm256_or_si256(below0, rows01), notColumn0)) {
    SingleColumnBlock(coefficients, quantization, out, stride);
    return;
  }

  __m256 v[8];
  const __m128i halves[8] = {_mm256_castsi256_si128(rows01), _mm256_extracti128_si256(rows01, 1),
                             _mm256_castsi256_si128(rows23), _mm256_extracti128_si256(rows23, 1),
                             _mm256_castsi256_si128(rows45), _mm256_extracti128_si256(rows45, 1),
                             _mm256_castsi256_si128(rows67), _mm256_extracti128_si256(rows67, 1)};
#pragma GCC unroll 8  // keeps v[] in registers
  for (int row = 0; row < 8; ++row)
    v[row] = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(halves[row])),
                           _mm256_loadu_ps(quantization + row * 8));
  const __m256 c1414 = _mm256_set1_ps(k1414), c1847 = _mm256_set1_ps(k1847);
  const __m256 c1082 = _mm256_set1_ps(k1082), c2613 = _mm256_set1_ps(k2613);
  AanButterfly(v, c1414, c1847, c1082, c2613);  // columns
  Transpose8x8(v);
  AanButterfly(v, c1414, c1847, c1082, c2613);  // rows: vector c now holds output c of every row
  __m256i samples[8];
#pragma GCC unroll 8
  for (int column = 0; column < 8; ++column) samples[column] = RangeLimit(v[column]);
  StoreColumns(samples, out, stride);
}
#endif
