#include "platform/gl_proc.h"

#include <EGL/egl.h>

namespace platform {

// With libglvnd the entry points eglGetProcAddress hands out dispatch to the current context,
// whether it was made by EGL or by GLX (through SDL), so one lookup serves both.
void* GetGLProcAddress(const char* name) {
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace platform
