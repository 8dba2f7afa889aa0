#include "platform/scaled_framebuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <type_traits>

#include "platform/gl_proc.h"

namespace platform {
namespace {

constexpr GLenum kFramebufferFlipY = 0x8BBB;  // GL_FRAMEBUFFER_FLIP_Y_MESA

// Framebuffer objects are not in the OpenGL 1.x headers' exports: fetched once per process (with
// libglvnd the pointers dispatch to whichever context is current).
struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
  PFNGLFRAMEBUFFERPARAMETERIPROC framebufferParameteri = nullptr;  // optional: GL 4.3

  bool Load() {
    if (blitFramebuffer) return true;
    auto get = [](auto& pointer, const char* name) {
      pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(GetGLProcAddress(name));
      return pointer != nullptr;
    };
    return get(genFramebuffers, "glGenFramebuffers") && get(deleteFramebuffers, "glDeleteFramebuffers") &&
           get(bindFramebuffer, "glBindFramebuffer") && get(genRenderbuffers, "glGenRenderbuffers") &&
           get(deleteRenderbuffers, "glDeleteRenderbuffers") && get(bindRenderbuffer, "glBindRenderbuffer") &&
           get(renderbufferStorage, "glRenderbufferStorage") &&
           get(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           get(checkFramebufferStatus, "glCheckFramebufferStatus") && get(blitFramebuffer, "glBlitFramebuffer") &&
           (get(framebufferParameteri, "glFramebufferParameteri"), true);
  }
} gl;

bool HasExtension(const char* name) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::string(extensions).find(name) != std::string::npos;
}

bool HasFramebufferObjects() {
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  return (glGetError() == GL_NO_ERROR && major >= 3) || HasExtension("GL_ARB_framebuffer_object");
}

}  // namespace

ScreenRect FitWithBars(int width, int height, int screenWidth, int screenHeight) {
  if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
  ScreenRect r;
  // Compare the aspects exactly, in integers: the side that runs out first fills the screen.
  if (static_cast<long long>(screenWidth) * height <= static_cast<long long>(screenHeight) * width) {
    r.width = screenWidth;
    r.height = static_cast<int>((2LL * screenWidth * height + width) / (2LL * width));  // rounded
  } else {
    r.height = screenHeight;
    r.width = static_cast<int>((2LL * screenHeight * width + height) / (2LL * height));
  }
  r.x = (screenWidth - r.width) / 2;
  r.y = (screenHeight - r.height) / 2;
  return r;
}

bool ScaledFramebuffer::Create(int w, int h, std::string* error) {
  Destroy();
  auto fail = [&](const char* why) {
    if (error) *error = why;
    Destroy();
    return false;
  };
  if (w <= 0 || h <= 0) return fail("no size");
  if (!HasFramebufferObjects() || !gl.Load()) return fail("OpenGL has no framebuffer objects");
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }  // older errors are not this allocation's
  gl.genRenderbuffers(1, &colour);
  gl.bindRenderbuffer(GL_RENDERBUFFER, colour);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  gl.genRenderbuffers(1, &depthStencil);
  gl.bindRenderbuffer(GL_RENDERBUFFER, depthStencil);
  gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
  gl.genFramebuffers(1, &framebuffer);
  gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
  // Mesa stores a window's rows top first and draws into it upside down; a framebuffer object is
  // drawn the other way round, which moves edge pixels and texture filtering by a step here and
  // there. Flipped like the window, the framebuffer gets the window's very pixels.
  if (gl.framebufferParameteri && HasExtension("GL_MESA_framebuffer_flip_y"))
    gl.framebufferParameteri(GL_FRAMEBUFFER, kFramebufferFlipY, GL_TRUE);
  if (glGetError() != GL_NO_ERROR) return fail("cannot allocate the framebuffer");
  if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("the framebuffer is incomplete");
  width = w;
  height = h;
  return true;
}

void ScaledFramebuffer::Destroy() {
  if (!gl.bindFramebuffer) return;  // nothing was ever made
  if (framebuffer || colour || depthStencil) gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
  if (framebuffer) gl.deleteFramebuffers(1, &framebuffer);
  if (colour) gl.deleteRenderbuffers(1, &colour);
  if (depthStencil) gl.deleteRenderbuffers(1, &depthStencil);
  framebuffer = colour = depthStencil = 0;
  width = height = 0;
}

void ScaledFramebuffer::Present(int screenWidth, int screenHeight) {
  if (!framebuffer) return;
  // Clearing obeys the scissor test and the colour mask, and blitting the scissor test: both are
  // set aside for the window's picture and put back for the show's.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  GLboolean mask[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  GLfloat clearColour[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);

  gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);  // the framebuffer stays bound for reading
  glClear(GL_COLOR_BUFFER_BIT);
  const ScreenRect r = FitWithBars(width, height, screenWidth, screenHeight);
  const bool sameSize = r.width == width && r.height == height;
  gl.blitFramebuffer(0, 0, width, height, r.x, r.y, r.x + r.width, r.y + r.height, GL_COLOR_BUFFER_BIT,
                     sameSize ? GL_NEAREST : GL_LINEAR);
  gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);

  glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
  glColorMask(mask[0], mask[1], mask[2], mask[3]);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace platform
