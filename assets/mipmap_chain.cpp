#include "assets/mipmap_chain.h"

#include "assets/mipmap_scale.h"

namespace {

MipmapLevel OpaqueLevel(const uint8_t* rgb, int32_t width, int32_t height) {
  MipmapLevel level;
  level.width = width;
  level.height = height;
  const size_t pixels = static_cast<size_t>(width) * height;
  level.rgba.resize(pixels * 4);
  uint8_t* out = level.rgba.data();
  for (size_t i = 0; i < pixels; ++i, rgb += 3, out += 4) {
    out[0] = rgb[0];
    out[1] = rgb[1];
    out[2] = rgb[2];
    out[3] = 255;
  }
  return level;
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
    for (int32_t x = 0; x < level.width; ++x, top += 8, bottom += 8, out += 4)
      for (int c = 0; c < 4; ++c)
        out[c] = static_cast<uint8_t>((top[c] + top[c + 4] + bottom[c] + bottom[c + 4] + 2) / 4);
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
