// Texture: one OpenGL texture object with its CPU-side pixel buffer.
//
// Made in two steps: fill the buffer (CreateBlank or LoadJpeg), then hand it to OpenGL (Upload for
// GL_TEXTURE_2D, UploadRectangle for screen-size GL_TEXTURE_RECTANGLE_NV textures), which fixes
// the target. Buffers are tightly packed rows, row 0 first = the bottom row in OpenGL terms. The
// buffer stays allocated after the upload and is freed only by Release.
#pragma once
#include <cstdint>

#include "base/gl.h"

struct MipmapChain;
class PictureAllowance;

class Texture {
 public:
  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();  // frees the pixel buffer only; the GL name lives until Release

  // Records the size and allocates a cleared buffer: GL_RGB black, GL_RGBA opaque black
  // (0, 0, 0, 255), any other format one zero byte per pixel.
  void CreateBlank(int32_t width, int32_t height, GLenum format);
  // Decodes a baseline JPEG into an upright RGB buffer (bottom image row = row 0). On failure the
  // file name and the decoder's message go to stderr and a 1 × 1 mid-grey picture stands in.
  // Returns whether the file decoded.
  bool LoadJpeg(const char* path, GLenum format, PictureAllowance* allowance = nullptr);
  // GL_TEXTURE_2D; mipmapped: trilinear, anisotropy 2 (1 on a software renderer, see
  // renderer_kind.h), LOD bias +1, gluBuild2DMipmaps.
  void Upload(bool mipmapped);
  // Upload(true) in two steps, for a picture decoded elsewhere and later: CreateMipmapped2D makes
  // the name with its parameters (fixing the name), UploadLevels the levels once the buffer is
  // here: `chain` when given (MakeMipmapChain of this buffer: the texels gluBuild2DMipmaps would
  // give, opaque RGBA as mipmap_chain.h says, without its work on this thread), otherwise
  // gluBuild2DMipmaps.
  void CreateMipmapped2D();
  void UploadLevels(const MipmapChain* chain);
  // Takes over another record's buffer, size and format (its name stays with it).
  void TakePixels(Texture& from);
  // GL_TEXTURE_RECTANGLE_NV with `filter` for minification and magnification.
  void UploadRectangle(GLenum filter);
  void Bind() const;
  // Redefines level 0 from the current read buffer (internal format GL_RGBA8); leaves it bound.
  void CopyFromFrameBuffer(int x, int y, int width, int height);
  // CopyFromFrameBuffer(0, 0, width, height) for a window that may be smaller than that square
  // (windowWidth × windowHeight): what lies inside the window is copied, the rest of level 0 is
  // opaque black, and nothing outside the window is read (its contents would be undefined).
  void CopyFromWindowCorner(int width, int height, int windowWidth, int windowHeight);
  void Release();

  uint32_t name = 0;            // OpenGL texture name; 0 while none exists
  GLenum format = 0;            // GL_RGB (3 bytes a pixel), GL_RGBA (4) or other (1)
  GLenum target = 0;            // GL_TEXTURE_2D or GL_TEXTURE_RECTANGLE_NV, set by the upload
  int32_t width = 0;            // pixels per row
  int32_t height = 0;           // rows
  uint32_t pixelCount = 0;      // width × height
  uint8_t* pixels = nullptr;    // the owned pixel buffer; null until filled
};
