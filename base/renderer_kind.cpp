/*
 * Detects software rendering from the GL_RENDERER string.
 */
#include "base/renderer_kind.h"

#include <cstring>

#include "base/gl.h"

bool OnSoftwareRenderer() {
  // Asked once and kept, so the first call needs a current context: a null string would stay
  // false.
  static const bool software = [] {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
  }();
  return software;
}

float PictureAnisotropy(bool softwareRenderer) { return softwareRenderer ? 1.0f : 2.0f; }
