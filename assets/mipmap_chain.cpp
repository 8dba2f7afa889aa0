#include "assets/mipmap_chain.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "assets/mipmap_scale.h"

namespace {

// The bytes of a texel read as one 32-bit word: red, green and blue first, alpha last in memory.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
constexpr uint32_t kRgbBytes = kLittleEndian ? 0x00FFFFFFu : 0xFFFFFF00u;
constexpr uint32_t kOpaqueAlpha = kLittleEndian ? 0xFF000000u : 0x000000FFu;

MipmapLevel OpaqueLevel(const uint8_t* rgb, int32_t width, int32_t height) {
  MipmapLevel level;
  level.width = width;
  level.height = height;
  const size_t pixels = static_cast<size_t>(width) * height;
  level.rgba.resize(pixels * 4);
  uint8_t* out = level.rgba.data();
  // Four bytes read per pixel (its three and the next one's first, replaced by the alpha), so the
  // last pixel is done on its own: its fourth byte lies past the buffer.
  for (size_t i = 0; i + 1 < pixels; ++i, rgb += 3, out += 4) {
    uint32_t texel;
    std::memcpy(&texel, rgb, 4);
    texel = (texel & kRgbBytes) | kOpaqueAlpha;
    std::memcpy(out, &texel, 4);
  }
  out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2], out[3] = 255;
  return level;
}

// One output pixel of a 2 × 2 halving: (a + b + c + d + 2) / 4 per byte, from two input pixels
// of the top row and two of the bottom.
inline void AverageBlock(const uint8_t* top, const uint8_t* bottom, uint8_t* out) {
  for (int c = 0; c < 4; ++c)
    out[c] = static_cast<uint8_t>((top[c] + top[c + 4] + bottom[c] + bottom[c + 4] + 2) / 4);
}

// Two output pixels at once, from four input pixels of each row.
inline void AverageBlocks(const uint8_t* top, const uint8_t* bottom, uint8_t* out) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom));
  // Column sums of pixels 0 and 1 (eight 16-bit lanes), and of pixels 2 and 3.
  const __m128i left = _mm_add_epi16(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero));
  const __m128i right = _mm_add_epi16(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero));
  // Adding each half's upper pixel to its lower gives the block sums in the low four lanes.
  const __m128i sums = _mm_unpacklo_epi64(_mm_add_epi16(left, _mm_srli_si128(left, 8)),
                                          _mm_add_epi16(right, _mm_srli_si128(right, 8)));
  const __m128i averages = _mm_srli_epi16(_mm_add_epi16(sums, _mm_set1_epi16(2)), 2);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(averages, zero));
#else
  AverageBlock(top, bottom, out);
  AverageBlock(top + 8, bottom + 8, out + 4);
#endif
}

// One level down: 2 × 2 blocks averaged with rounding, or pairs along the one long side
// averaged truncating once the other side is 1. Alpha stays 255 either way.
MipmapLevel Halve(const MipmapLevel& from) {
  const int32_t width = from.width, height = from.height;
  MipmapLevel level;
  level.width = width > 1 ? width / 2 : 1;
  level.height = height > 1 ? height / 2 : 1;
  level.rgba.resize(static_cast<size_t>(level.width) * level.height * 4);
  const uint8_t* source = from.rgba.data();
  uint8_t* out = level.rgba.data();
  const size_t row = static_cast<size_t>(width) * 4;
  if (width == 1 || height == 1) {
    const size_t step = width == 1 ? row : 4;  // the neighbour along the side that is halved
    const size_t pairs = static_cast<size_t>(level.width) * level.height;
    for (size_t i = 0; i < pairs; ++i, source += 2 * step, out += 4)
      for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((source[c] + source[c + step]) / 2);
    return level;
  }
  for (int32_t y = 0; y < level.height; ++y) {
    const uint8_t* top = source + static_cast<size_t>(2 * y) * row;
    const uint8_t* bottom = top + row;
    int32_t x = 0;
    for (; x + 2 <= level.width; x += 2, top += 16, bottom += 16, out += 8) AverageBlocks(top, bottom, out);
    if (x < level.width) {  // a level 1 wide
      AverageBlock(top, bottom, out);
      out += 4;
    }
  }
  return level;
}

}  // namespace

MipmapChain MakeMipmapChain(const uint8_t* rgb, int32_t width, int32_t height) {
  MipmapChain chain;
  if (!rgb || width <= 0 || height <= 0) return chain;
  chain.width = GluPowerOfTwoSide(width);
  chain.height = GluPowerOfTwoSide(height);
  chain.scaled = chain.width != width || chain.height != height;
  if (chain.scaled)
    chain.levels.push_back(
        OpaqueLevel(ScaleLikeGlu(rgb, width, height, chain.width, chain.height).data(), chain.width, chain.height));
  else
    chain.levels.push_back(OpaqueLevel(rgb, width, height));
  while (chain.levels.back().width > 1 || chain.levels.back().height > 1)
    chain.levels.push_back(Halve(chain.levels.back()));
  return chain;
}

bool MipmapChainApplies(const MipmapChain& chain, int32_t maxTextureSize) {
  return chain.width > 0 && chain.height > 0 && chain.width <= maxTextureSize && chain.height <= maxTextureSize;
}

void UploadMipmapChain(const MipmapChain& chain) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (size_t i = 0; i < chain.levels.size(); ++i) {
    const MipmapLevel& level = chain.levels[i];
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.rgba.data());
  }
}
