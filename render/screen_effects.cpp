#include "render/screen_effects.h"

#include <cmath>

#include "assets/texture.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "render/sprite_footprint.h"

Texture *ScreenCopyA = nullptr, *ScreenCopyB = nullptr;
bool CaptureLatch = false;

namespace {
constexpr double TwoPi = 6.283185307179586;

// Projection for the unit-square quad; the previous projection is pushed, and the matrix mode is
// left at GL_PROJECTION.
void PushUnitOrtho() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
}

void PopProjection() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void LoadIdentityModelView() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
}  // namespace

void CopyFrameInto(Texture* texture) {
  texture->CopyFromFrameBuffer(0, 0, static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight));
}

void DrawFullScreenQuad() {
  const double w = ScreenWidth, h = ScreenHeight;
  glBegin(GL_QUADS);
  glTexCoord2d(0, 0);
  glVertex2d(0, 0);
  glTexCoord2d(w, 0);
  glVertex2d(1, 0);
  glTexCoord2d(w, h);
  glVertex2d(1, 1);
  glTexCoord2d(0, h);
  glVertex2d(0, 1);
  glEnd();
}

void FadeGlow(double brightness, double copies, double radius) {
  Brightness = brightness;
  Glow(copies, radius);
  Brightness = 1;
}

void Glow(double copies, double radius) {
  CopyFrameInto(ScreenCopyA);
  glClear(GL_COLOR_BUFFER_BIT);
  ScreenCopyA->Bind();

  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_TEXTURE_RECTANGLE_NV);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  LoadIdentityModelView();
  PushUnitOrtho();
  glMatrixMode(GL_MODELVIEW);

  // Where all copies overlap they add up to Brightness.
  const double weight = (1.0 / copies) * Brightness;
  glColor3d(weight, weight, weight);
  for (int i = 0; i < copies; ++i) {
    glPushMatrix();
    const double angle = (1.0 / copies) * i * TwoPi;
    glTranslated(radius * std::sin(angle), radius * std::cos(angle), 0);
    DrawFullScreenQuad();
    glPopMatrix();
  }

  glColor3d(1, 1, 1);
  PopProjection();
  glPopAttrib();
}

void AdditiveFlash(double r, double g, double b) {
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  // GL_TEXTURE_2D may stay on: the rectangle target takes precedence.
  glEnable(GL_TEXTURE_RECTANGLE_NV);

  const double w = ScreenWidth, h = ScreenHeight;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);  // pixel units

  glColor3d(Brightness * r, Brightness * g, Brightness * b);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);

  // Texel centres land on pixel centres: a 1:1 copy. The quad stops at W − 1 and H − 1, so the
  // last column and the top row get nothing added.
  const int right = static_cast<int>(w - 1), top = static_cast<int>(h - 1);
  glBegin(GL_QUADS);
  glTexCoord2i(0, 0);
  glVertex2i(0, 0);
  glTexCoord2i(right, 0);
  glVertex2i(right, 0);
  glTexCoord2i(right, top);
  glVertex2i(right, top);
  glTexCoord2i(0, top);
  glVertex2i(0, top);
  glEnd();

  glEnable(GL_DEPTH_TEST);
  glColor3d(1, 1, 1);
  PopProjection();
  glPopMatrix();
  glPopAttrib();
}

void CaptureScreen() { CopyFrameInto(ScreenCopyA); }

void CaptureOnce() {
  if (CaptureLatch) return;
  CopyFrameInto(ScreenCopyA);
  CaptureLatch = true;
}

void ResetCaptureLatch() { CaptureLatch = false; }

void DissolveFromFrozen(double start, double end, double t) {
  CaptureOnce();
  Crossfade(start, end, t);
}

void CaptureOnceFresh(uint8_t& armed) {
  if (armed) ResetCaptureLatch();
  armed = 0;
  CaptureOnce();
}

namespace {

// Whether a full-screen quad covers exactly what glClear does: the viewport is the whole window
// and no scissor narrows the clear.
bool QuadCoversTheClear() {
  if (glIsEnabled(GL_SCISSOR_TEST)) return false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  return viewport[0] == 0 && viewport[1] == 0 && viewport[2] == static_cast<GLint>(ScreenWidth) &&
         viewport[3] == static_cast<GLint>(ScreenHeight);
}

// Past its end the crossfade's sum is the live picture itself: the frozen copy's weight clamps to
// 0 and the live copy's to 1, and a copy drawn 1:1 at weight 1 gives back its bytes. Over a
// cleared frame of black (alpha 0 or 1), across the whole window, that is the frame as drawn
// (alpha 1 where the clear's is 1), so the copy and the two full-screen passes can be left out.
// False where the sum would differ: another clear colour, a scissor, a smaller viewport.
bool SettledCrossfadeLeavesTheFrame() {
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  if (clear[0] != 0 || clear[1] != 0 || clear[2] != 0 || (clear[3] != 0 && clear[3] != 1)) return false;
  if (!QuadCoversTheClear()) return false;
  if (clear[3] == 1) {  // the clear's alpha saturates the sum's alpha
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  return true;
}

}  // namespace

void Crossfade(double start, double end, double t) {
  const double d = (t - start) / (end - start);
  if (SpeedSwitch.settledCrossfadeLeftOut && d >= 1 && SettledCrossfadeLeavesTheFrame()) {
    // What the full path leaves behind, without its fill (about 4 ms a frame at 800 x 600 here).
    ScreenCopyB->Bind();
    glBlendFunc(GL_ONE, GL_ONE);
    LoadIdentityModelView();
    glColor3d(1, 1, 1);
    return;
  }
  CopyFrameInto(ScreenCopyB);

  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_TEXTURE_RECTANGLE_NV);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);

  glClear(GL_COLOR_BUFFER_BIT);
  LoadIdentityModelView();
  PushUnitOrtho();

  ScreenCopyA->Bind();
  glColor3d(1 - d, 1 - d, 1 - d);
  DrawFullScreenQuad();
  ScreenCopyB->Bind();
  glColor3d(d, d, d);
  DrawFullScreenQuad();

  PopProjection();
  glPopAttrib();
  glColor3d(1, 1, 1);
}

void DrawSpriteStack(double x, double y, double scale, double phase, double count,
                     const Texture* texture) {
  if (texture) texture->Bind();

  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_DEPTH_TEST);

  LoadIdentityModelView();
  gluLookAt(0, 0, -4, 0, 0, 0, 0, 1, 0);

  // count layers at 1/count each add up to the full picture.
  const double w = 1.0 / count;
  glColor3d(w, w, w);
  glTranslated(x, y, 0);
  // Outside the lit texels' footprint every layer adds exactly 0: scissored away, the same frame.
  WindowRect lit;
  const bool scissored = SpeedSwitch.spriteStackScissor && texture && SpriteStackFootprint(*texture, scale, phase, count, &lit);
  if (scissored) {
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(lit.x, lit.y, lit.width, lit.height);
  }
  for (int i = 0; i < count; ++i) {
    glPushMatrix();
    const double m = i * w;
    glTranslated(i * w * 0.03125 * std::sin(0.25 * m + phase), 0, 0.125 * m);
    glScaled(scale, scale, 1);
    // The camera looks along +z, so +x is on the screen's left: s runs left to right.
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex3d(1, -0.5, 0);
    glTexCoord2d(1, 0);
    glVertex3d(-1, -0.5, 0);
    glTexCoord2d(1, 1);
    glVertex3d(-1, 0.5, 0);
    glTexCoord2d(0, 1);
    glVertex3d(1, 0.5, 0);
    glEnd();
    glPopMatrix();
  }
  if (scissored) glPopAttrib();

  glColor3d(1, 1, 1);
  glEnable(GL_DEPTH_TEST);
  glPopAttrib();
}
