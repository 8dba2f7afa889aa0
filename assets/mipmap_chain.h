// The mipmap levels gluBuild2DMipmaps makes of a power-of-two RGB picture, computed without a
// rendering context so that another thread can do it while the show's thread uploads.
//
// The levels are the ones GLU gives, byte for byte: each halving averages a 2 × 2 block with
// rounding ((a + b + c + d + 2) / 4); once a side has reached 1, pairs are averaged truncating
// ((a + b) / 2); the chain ends at 1 × 1. Pictures whose sides are not both powers of two are
// scaled by GLU first, which this does not reproduce: they keep going through gluBuild2DMipmaps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gl.h"

struct MipmapLevel {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;  // tightly packed rows, 3 bytes a pixel
};

// True when gluBuild2DMipmaps would upload this picture at its own size (both sides powers of
// two, at most `maxTextureSize`), so MakeMipmapChain's levels are the ones it would make.
bool MipmapChainApplies(int32_t width, int32_t height, int32_t maxTextureSize);

// Levels 1, 2, … down to 1 × 1 of a tightly packed RGB picture whose sides are powers of two
// (level 0 is the picture itself). Empty for a 1 × 1 picture or one MipmapChainApplies refuses.
std::vector<MipmapLevel> MakeMipmapChain(const uint8_t* rgb, int32_t width, int32_t height);

// glTexImage2D of level 0 from `rgb` and of each level of `chain`, internal format 3, to the
// bound GL_TEXTURE_2D; the unpack alignment is 1 afterwards.
void UploadMipmapChain(const uint8_t* rgb, int32_t width, int32_t height,
                       const std::vector<MipmapLevel>& chain);
