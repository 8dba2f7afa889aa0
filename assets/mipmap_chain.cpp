#include "assets/mipmap_chain.h"

namespace {

bool IsPowerOfTwo(int32_t n) { return n > 0 && (n & (n - 1)) == 0; }

// One level down: 2 × 2 blocks averaged with rounding, or pairs along the one long side
// averaged truncating once the other side is 1.
MipmapLevel Halve(const uint8_t* source, int32_t width, int32_t height) {
  MipmapLevel level;
  level.width = width > 1 ? width / 2 : 1;
  level.height = height > 1 ? height / 2 : 1;
  level.rgb.resize(static_cast<size_t>(level.width) * level.height * 3);
  uint8_t* out = level.rgb.data();
  const size_t row = static_cast<size_t>(width) * 3;
  if (width == 1 || height == 1) {
    const size_t step = width == 1 ? row : 3;  // the neighbour along the side that is halved
    const size_t pairs = static_cast<size_t>(level.width) * level.height;
    for (size_t i = 0; i < pairs; ++i, source += 2 * step)
      for (int c = 0; c < 3; ++c) *out++ = static_cast<uint8_t>((source[c] + source[c + step]) / 2);
    return level;
  }
  for (int32_t y = 0; y < level.height; ++y) {
    const uint8_t* top = source + static_cast<size_t>(2 * y) * row;
    const uint8_t* bottom = top + row;
    for (int32_t x = 0; x < level.width; ++x, top += 6, bottom += 6)
      for (int c = 0; c < 3; ++c)
        *out++ = static_cast<uint8_t>((top[c] + top[c + 3] + bottom[c] + bottom[c + 3] + 2) / 4);
  }
  return level;
}

}  // namespace

bool MipmapChainApplies(int32_t width, int32_t height, int32_t maxTextureSize) {
  return IsPowerOfTwo(width) && IsPowerOfTwo(height) && width <= maxTextureSize &&
         height <= maxTextureSize;
}

std::vector<MipmapLevel> MakeMipmapChain(const uint8_t* rgb, int32_t width, int32_t height) {
  std::vector<MipmapLevel> chain;
  if (!rgb || !IsPowerOfTwo(width) || !IsPowerOfTwo(height)) return chain;
  const uint8_t* source = rgb;
  while (width > 1 || height > 1) {
    chain.push_back(Halve(source, width, height));
    source = chain.back().rgb.data();
    width = chain.back().width;
    height = chain.back().height;
  }
  return chain;
}

void UploadMipmapChain(const uint8_t* rgb, int32_t width, int32_t height,
                       const std::vector<MipmapLevel>& chain) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  for (size_t i = 0; i < chain.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), 3, chain[i].width, chain[i].height, 0,
                 GL_RGB, GL_UNSIGNED_BYTE, chain[i].rgb.data());
}
