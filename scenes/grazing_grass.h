// Sampling of the grass ground seen at grazing angles on a software renderer.
//
// Mesa's llvmpipe (22.3 here) can spend minutes on a single frame when an anisotropic texture
// (the catalogue's mipmapped pictures use anisotropy 2) covers distant ground almost edge-on:
// the colonnade's terrace at t = 0.5 s froze an 800 × 600 frame for over a minute, the meadow's
// hills took 1.6 s at t = 22.6 s. While an object of this type lives, the bound GL_TEXTURE_2D
// is sampled without anisotropy on such a renderer; on any other renderer nothing changes.
#pragma once
#include "render/gl.h"

class GrazingGroundSampling {
 public:
  GrazingGroundSampling();
  ~GrazingGroundSampling();
  GrazingGroundSampling(const GrazingGroundSampling&) = delete;
  GrazingGroundSampling& operator=(const GrazingGroundSampling&) = delete;

 private:
  GLfloat savedAnisotropy = 1;
  bool lowered = false;
};

// True on Mesa's software rasterisers (llvmpipe, softpipe), asked once.
bool OnSoftwareRenderer();
