// The capture program's own definitions of the OpenGL calls that draw, clear or copy pixels. They
// take precedence over the library's (the program's symbols come first, for the show's code and
// for GLU alike), tell the pixel tracker what each call does, and pass the call on to the library
// unless the frame is not drawn. State calls are not defined here and always reach OpenGL, so a
// frame that is not drawn still leaves every light, matrix, binding, enable bit and current value
// as the drawn frame would. While a display list is being compiled every call passes through.
//
// Display lists hold state calls too (bindings, the current colour and normal), so a list is
// always executed; in a frame that is not drawn, with GL_RASTERIZER_DISCARD on around it, which
// leaves its primitives and clears out.
//
// GLU's quadrics are asked for with fewer slices in such a frame (below).
//
// These are all the calls through which the show writes pixels (with texture unit 0 alone). It
// uses no other (glDrawPixels, glBitmap, glCopyPixels, glAccum, glRect, evaluators, vertex buffer
// draws of other kinds, a second texture unit): a scene that starts to must have it defined here
// too, or its frames are drawn and followed wrongly.
//
// Linked into tharnovelle-capture alone: programs without it draw every frame.
#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/gl.h"
#include "tools/capture/pixel_sources.h"

#ifndef GL_TEXTURE_BINDING_RECTANGLE_NV
#define GL_TEXTURE_BINDING_RECTANGLE_NV 0x84F6
#endif

namespace {

// The library's definition of `name`, found once.
#define REAL(name)                                                                            \
  static const auto real = reinterpret_cast<decltype(&::name)>(dlsym(RTLD_NEXT, #name)); \
  (void)0

bool compiling = false;          // between glNewList and glEndList
GLuint compilingList = 0;
std::map<GLuint, std::set<GLuint>> listTextures;  // textures each compiled list binds

void AddBoundTexture(GLenum enable, GLenum binding, FrameSet& sources) {
  if (!glIsEnabled(enable)) return;
  GLint name = 0;
  glGetIntegerv(binding, &name);
  Merge(sources, Pixels().Texture(static_cast<GLuint>(name)));
}

// What a primitive drawn now reads; `extra` the sources of textures a display list binds.
void NoteDraw(FrameSet extra = {}) {
  PixelSources::DrawReads reads;
  reads.textures = std::move(extra);
  if (Pixels().AnyTextureFromFrames()) {
    AddBoundTexture(GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D, reads.textures);
    AddBoundTexture(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_BINDING_RECTANGLE_NV, reads.textures);
  }
  reads.depthTest = glIsEnabled(GL_DEPTH_TEST);
  reads.stencilTest = glIsEnabled(GL_STENCIL_TEST);
  reads.blend = glIsEnabled(GL_BLEND);
  Pixels().Draw(reads);
}

void AddListSources(GLuint list, FrameSet& sources) {
  if (const auto found = listTextures.find(list); found != listTextures.end())
    for (GLuint texture : found->second) Merge(sources, Pixels().Texture(texture));
}

FrameSet ListSources(GLuint list) {
  FrameSet sources;
  AddListSources(list, sources);
  return sources;
}

GLuint BoundTexture(GLenum target) {
  GLint name = 0;
  glGetIntegerv(target == GL_TEXTURE_RECTANGLE_NV ? GL_TEXTURE_BINDING_RECTANGLE_NV : GL_TEXTURE_BINDING_2D, &name);
  return static_cast<GLuint>(name);
}

bool PassesOn() { return compiling || FrameIsDrawn(); }

}  // namespace

extern "C" {

void glNewList(GLuint list, GLenum mode) {
  REAL(glNewList);
  compiling = true;
  compilingList = list;
  listTextures.erase(list);
  real(list, mode);
}

void glEndList() {
  REAL(glEndList);
  compiling = false;
  real();
}

void glBindTexture(GLenum target, GLuint texture) {
  REAL(glBindTexture);
  if (compiling) listTextures[compilingList].insert(texture);
  real(target, texture);
}

void glCallList(GLuint list) {
  REAL(glCallList);
  if (PassesOn()) {
    if (!compiling) NoteDraw(ListSources(list));
    real(list);
    return;
  }
  NoteDraw(ListSources(list));
  glEnable(GL_RASTERIZER_DISCARD);
  real(list);
  glDisable(GL_RASTERIZER_DISCARD);
}

void glCallLists(GLsizei n, GLenum type, const void* lists) {
  REAL(glCallLists);
  if (!compiling) {
    FrameSet sources;
    if (type == GL_UNSIGNED_BYTE) {
      GLint base = 0;
      glGetIntegerv(GL_LIST_BASE, &base);
      for (GLsizei i = 0; i < n; ++i)
        AddListSources(static_cast<GLuint>(base + static_cast<const GLubyte*>(lists)[i]), sources);
    } else {
      for (const auto& entry : listTextures) AddListSources(entry.first, sources);
    }
    NoteDraw(std::move(sources));
  }
  if (PassesOn()) return real(n, type, lists);
  glEnable(GL_RASTERIZER_DISCARD);
  real(n, type, lists);
  glDisable(GL_RASTERIZER_DISCARD);
}

void glClear(GLbitfield mask) {
  REAL(glClear);
  if (!compiling)
    Pixels().Clear(mask & GL_COLOR_BUFFER_BIT, mask & GL_DEPTH_BUFFER_BIT, mask & GL_STENCIL_BUFFER_BIT,
                   glIsEnabled(GL_SCISSOR_TEST));
  if (PassesOn()) real(mask);
}

void glBegin(GLenum mode) {
  REAL(glBegin);
  if (!compiling) NoteDraw();
  if (PassesOn()) real(mode);
}

void glEnd() {
  REAL(glEnd);
  if (PassesOn()) real();
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  REAL(glDrawElements);
  if (!compiling) NoteDraw();
  if (PassesOn()) real(mode, count, type, indices);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
  REAL(glDrawArrays);
  if (!compiling) NoteDraw();
  if (PassesOn()) real(mode, first, count);
}

void glCopyTexImage2D(GLenum target, GLint level, GLenum format, GLint x, GLint y, GLsizei w, GLsizei h,
                      GLint border) {
  REAL(glCopyTexImage2D);
  if (!compiling) Pixels().CopyToTexture(BoundTexture(target), true);
  if (PassesOn()) real(target, level, format, x, y, w, h, border);
}

void glCopyTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei w,
                         GLsizei h) {
  REAL(glCopyTexSubImage2D);
  if (!compiling) Pixels().CopyToTexture(BoundTexture(target), false);
  if (PassesOn()) real(target, level, xoffset, yoffset, x, y, w, h);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,
                  GLenum format, GLenum type, const void* pixels) {
  REAL(glTexImage2D);
  if (!compiling && (target == GL_TEXTURE_2D || target == GL_TEXTURE_RECTANGLE_NV))
    Pixels().UploadTexture(BoundTexture(target));
  real(target, level, internalFormat, w, h, border, format, type, pixels);
}

// GLU's quadrics, in a frame that is not drawn: their primitives are left out anyway, so they are
// asked for with two slices instead of many. What they leave (the current normal and texture
// coordinates, those of the last vertex: the seam at angle 0 of the last stack, with smooth
// normals) does not depend on the number of slices.
void gluCylinder(GLUquadric* quadric, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks) {
  REAL(gluCylinder);
  real(quadric, base, top, height, PassesOn() ? slices : 2, stacks);
}

void gluSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks) {
  REAL(gluSphere);
  real(quadric, radius, PassesOn() ? slices : 2, stacks);
}

// The vertices: left out with their glBegin. The attributes between (normal, colour, texture
// coordinates) still reach OpenGL, which keeps the last of each as the current value.
#define VERTEX(name, params, args) \
  void name params {               \
    REAL(name);                    \
    if (PassesOn()) real args;     \
  }
VERTEX(glVertex2d, (GLdouble x, GLdouble y), (x, y))
VERTEX(glVertex2i, (GLint x, GLint y), (x, y))
VERTEX(glVertex2f, (GLfloat x, GLfloat y), (x, y))
VERTEX(glVertex3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))
VERTEX(glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
VERTEX(glVertex2fv, (const GLfloat* v), (v))
VERTEX(glVertex3fv, (const GLfloat* v), (v))
#undef VERTEX

}  // extern "C"
