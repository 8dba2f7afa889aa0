// The levels gluBuild2DMipmaps uploads for an RGB picture, computed without a rendering context
// so that another thread can make them while the show's thread uploads.
//
// Their colours are GLU's, byte for byte on every level. A picture whose sides are not both powers
// of two is first box-filtered to the sizes GLU picks (mipmap_scale.h), and that copy is level 0.
// Each halving then averages a 2 × 2 block with rounding ((a + b + c + d + 2) / 4); once a side
// has reached 1, pairs are averaged truncating ((a + b) / 2); the chain ends at 1 × 1.
//
// The levels are kept and uploaded as opaque RGBA (alpha 255). A driver stores an RGB texture
// with four bytes a texel anyway; Mesa copies four-byte rows straight in but converts three-byte
// ones texel by texel, which made the upload about three times as long on the show's thread.
// Under the GL_MODULATE texture environment every textured draw of the show uses, an opaque RGBA
// texture gives exactly the colours and alpha an RGB one gives.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/gl.h"

struct MipmapLevel {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // tightly packed rows, 4 bytes a pixel, alpha 255
};

struct MipmapChain {
  int32_t width = 0, height = 0;    // level 0 as uploaded; 0 when there is no chain
  bool scaled = false;              // level 0 is GLU's scaled copy rather than the picture itself
  std::vector<MipmapLevel> levels;  // level 0, 1, … down to 1 × 1
};

// Level 0 (the picture, or its scaled copy) and every level below it. No chain for a null picture
// or a side of 0.
MipmapChain MakeMipmapChain(const uint8_t* rgb, int32_t width, int32_t height);

// True when the chain is what gluBuild2DMipmaps would upload on a renderer with this maximum
// texture size (GLU shrinks a picture that does not fit; this does not).
bool MipmapChainApplies(const MipmapChain& chain, int32_t maxTextureSize);

// glTexImage2D of every level, internal format GL_RGBA8, to the bound GL_TEXTURE_2D; the unpack
// alignment is 1 afterwards.
void UploadMipmapChain(const MipmapChain& chain);
