#include "assets/mipmap_chain.h"

#include "assets/mipmap_scale.h"

namespace {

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

MipmapChain MakeMipmapChain(const uint8_t* rgb, int32_t width, int32_t height) {
  MipmapChain chain;
  if (!rgb || width <= 0 || height <= 0) return chain;
  chain.width = GluPowerOfTwoSide(width);
  chain.height = GluPowerOfTwoSide(height);
  const uint8_t* source = rgb;
  if (chain.width != width || chain.height != height) {
    chain.scaledBase = ScaleLikeGlu(rgb, width, height, chain.width, chain.height);
    source = chain.scaledBase.data();
  }
  int32_t w = chain.width, h = chain.height;
  while (w > 1 || h > 1) {
    chain.levels.push_back(Halve(source, w, h));
    source = chain.levels.back().rgb.data();
    w = chain.levels.back().width;
    h = chain.levels.back().height;
  }
  return chain;
}

bool MipmapChainApplies(const MipmapChain& chain, int32_t maxTextureSize) {
  return chain.width > 0 && chain.height > 0 && chain.width <= maxTextureSize && chain.height <= maxTextureSize;
}

void UploadMipmapChain(const uint8_t* rgb, const MipmapChain& chain) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const uint8_t* base = chain.scaledBase.empty() ? rgb : chain.scaledBase.data();
  glTexImage2D(GL_TEXTURE_2D, 0, 3, chain.width, chain.height, 0, GL_RGB, GL_UNSIGNED_BYTE, base);
  for (size_t i = 0; i < chain.levels.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), 3, chain.levels[i].width, chain.levels[i].height, 0,
                 GL_RGB, GL_UNSIGNED_BYTE, chain.levels[i].rgb.data());
}
