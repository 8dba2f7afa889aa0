// The levels gluBuild2DMipmaps uploads for an RGB picture, computed without a rendering context
// so that another thread can make them while the show's thread uploads.
//
// They are GLU's, byte for byte. A picture whose sides are not both powers of two is first
// box-filtered to the sizes GLU picks (mipmap_scale.h), and that copy is level 0. Each halving
// then averages a 2 × 2 block with rounding ((a + b + c + d + 2) / 4); once a side has reached 1,
// pairs are averaged truncating ((a + b) / 2); the chain ends at 1 × 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gl.h"

struct MipmapLevel {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;  // tightly packed rows, 3 bytes a pixel
};

struct MipmapChain {
  int32_t width = 0, height = 0;     // level 0 as uploaded; 0 when there is no chain
  std::vector<uint8_t> scaledBase;   // level 0 when the picture is scaled; empty when level 0 is
                                     // the picture itself
  std::vector<MipmapLevel> levels;   // levels 1, 2, … down to 1 × 1
};

// Every level below the picture's (and the scaled level 0 where GLU scales it). No chain for a
// null picture or a side of 0.
MipmapChain MakeMipmapChain(const uint8_t* rgb, int32_t width, int32_t height);

// True when the chain is what gluBuild2DMipmaps would upload on a renderer with this maximum
// texture size (GLU shrinks a picture that does not fit; this does not).
bool MipmapChainApplies(const MipmapChain& chain, int32_t maxTextureSize);

// glTexImage2D of level 0 (the picture, or the scaled copy) and of each level below, internal
// format 3, to the bound GL_TEXTURE_2D; the unpack alignment is 1 afterwards.
void UploadMipmapChain(const uint8_t* rgb, const MipmapChain& chain);
