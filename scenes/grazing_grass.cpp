/*
 * Saves the bound texture's anisotropy on construction, sets it to 1, and writes it back on
 * destruction.
 */
#include "scenes/grazing_grass.h"

#include <cstring>

bool OnSoftwareRenderer() {
  static const bool software = [] {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
  }();
  return software;
}

GrazingGroundSampling::GrazingGroundSampling() {
  if (!OnSoftwareRenderer()) return;
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &savedAnisotropy);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
  lowered = true;
}

GrazingGroundSampling::~GrazingGroundSampling() {
  // Acts on whichever texture is bound now, so the one bound at construction must be bound again.
  if (lowered) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, savedAnisotropy);
}
