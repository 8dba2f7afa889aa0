#include "assets/texture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "assets/mipmap_chain.h"
#include "base/frame_pixels.h"
#include "base/renderer_kind.h"

Texture::~Texture() { std::free(pixels); }

void Texture::CreateBlank(int32_t w, int32_t h, GLenum fmt) {
  format = fmt;
  width = w;
  height = h;
  pixelCount = static_cast<uint32_t>(w) * static_cast<uint32_t>(h);
  std::free(pixels);
  if (fmt == GL_RGB) {
    pixels = static_cast<uint8_t*>(std::calloc(pixelCount, 3));
  } else if (fmt == GL_RGBA) {
    pixels = static_cast<uint8_t*>(std::calloc(pixelCount, 4));
    if (pixels)
      for (uint32_t i = 0; i < pixelCount; ++i) pixels[i * 4 + 3] = 255;
  } else {
    pixels = static_cast<uint8_t*>(std::calloc(pixelCount, 1));
  }
}

namespace {

// Name, wrap and filters of a GL_TEXTURE_2D; leaves it bound.
GLuint CreateTexture2D(bool mipmapped) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Buffers are tightly packed: an RGB row of odd width is not a multiple of 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmapped) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, 8448.0f);  // GL_MODULATE
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, PictureAnisotropy(OnSoftwareRenderer()));
    // Texture-unit state: every later mipmapped draw on the unit is biased one level smaller.
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, 1.0f);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, 8448.0f);
  }
  return name;
}

}  // namespace

void Texture::Upload(bool mipmapped) {
  if (mipmapped) {
    CreateMipmapped2D();
    UploadLevels(nullptr);
    return;
  }
  name = CreateTexture2D(false);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  target = GL_TEXTURE_2D;
}

void Texture::CreateMipmapped2D() {
  name = CreateTexture2D(true);
  target = GL_TEXTURE_2D;
}

void Texture::UploadLevels(const MipmapChain* chain) {
  glBindTexture(GL_TEXTURE_2D, name);
  if (chain) {
    UploadMipmapChain(*chain);
  } else {
    // The buffer is read as RGB bytes whatever `format` says.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels);
  }
}

void Texture::TakePixels(Texture& from) {
  std::free(pixels);
  format = from.format;
  width = from.width;
  height = from.height;
  pixelCount = from.pixelCount;
  pixels = from.pixels;
  from.pixels = nullptr;
}

void Texture::UploadRectangle(GLenum filter) {
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_RECTANGLE_NV, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // tightly packed rows, as in Upload
  // No wrap mode: the rectangle target keeps its default edge clamping.
  glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_MIN_FILTER, filter);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, 8448.0f);
  glTexImage2D(GL_TEXTURE_RECTANGLE_NV, 0, 3, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  target = GL_TEXTURE_RECTANGLE_NV;
}

void Texture::Bind() const { glBindTexture(target, name); }

void Texture::CopyFromFrameBuffer(int x, int y, int w, int h) {
  glBindTexture(target, name);
  glCopyTexImage2D(target, 0, 0x8058 /* GL_RGBA8 */, x, y, w, h, 0);
}

void Texture::CopyFromWindowCorner(int w, int h, int windowWidth, int windowHeight) {
  if (windowWidth >= w && windowHeight >= h) return CopyFromFrameBuffer(0, 0, w, h);
  // Level 0 defined black as the copy would define it, then the window's part copied into it. In
  // a frame whose pixels nothing reads the copy only tells a capture's pixel tracking that it
  // happens, and the black level is left out.
  glBindTexture(target, name);
  if (FramePixelsWanted) {
    std::vector<uint8_t> black(static_cast<size_t>(w) * h * 4, 0);
    for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    glTexImage2D(target, 0, 0x8058 /* GL_RGBA8 */, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
  }
  const int inside = std::min(w, windowWidth), high = std::min(h, windowHeight);
  if (inside > 0 && high > 0) glCopyTexSubImage2D(target, 0, 0, 0, 0, 0, inside, high);
}

void Texture::Release() {
  if (name != 0) glDeleteTextures(1, &name);
  name = 0;
  std::free(pixels);
  pixels = nullptr;
}
