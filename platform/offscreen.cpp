#include "platform/offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

namespace platform {
namespace {

struct OffscreenState {
  EGLDisplay display = EGL_NO_DISPLAY;  // the surfaceless Mesa display
  EGLSurface surface = EGL_NO_SURFACE;  // pbuffer the frames are drawn into
  EGLContext context = EGL_NO_CONTEXT;  // compatibility-profile context, current while it lives
} egl;

// The display is opened once and stays initialised for the life of the process, as a window
// system's display does: initialising it loads the driver, which a window's show does when it
// opens its window, not when it makes its context.
EGLDisplay display = EGL_NO_DISPLAY;

EGLDisplay OpenDisplay() {
  // The surfaceless platform needs no X server; fall back to the default display otherwise.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay) {
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
  }
  EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
  return EGL_NO_DISPLAY;
}

bool Fail(const char** error, const char* text) {
  if (error) *error = text;
  DestroyOffscreenContext();
  return false;
}

}  // namespace

bool CreateOffscreenContext(int width, int height, const char** error) {
  DestroyOffscreenContext();
  if (display == EGL_NO_DISPLAY) display = OpenDisplay();
  egl.display = display;
  if (egl.display == EGL_NO_DISPLAY) return Fail(error, "no EGL display");
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8,
                                     EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
                                     EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config;
  EGLint count = 0;
  if (!eglChooseConfig(egl.display, configAttributes, &config, 1, &count) || count < 1)
    return Fail(error, "no EGL config with RGBA8, depth 24 and stencil 8");
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  egl.surface = eglCreatePbufferSurface(egl.display, config, surfaceAttributes);
  if (egl.surface == EGL_NO_SURFACE) return Fail(error, "cannot create EGL pbuffer");
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail(error, "EGL has no desktop OpenGL");
  const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, contextAttributes);
  if (egl.context == EGL_NO_CONTEXT) return Fail(error, "cannot create EGL context");
  if (!eglMakeCurrent(egl.display, egl.surface, egl.surface, egl.context))
    return Fail(error, "cannot make EGL context current");
  return true;
}

void DestroyOffscreenContext() {
  if (egl.display != EGL_NO_DISPLAY) {
    eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl.context != EGL_NO_CONTEXT) eglDestroyContext(egl.display, egl.context);
    if (egl.surface != EGL_NO_SURFACE) eglDestroySurface(egl.display, egl.surface);
  }
  egl = OffscreenState{};
}

}  // namespace platform
