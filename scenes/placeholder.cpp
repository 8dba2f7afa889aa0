/*
 * Clears to a tint chosen by scene number, then draws an untextured, unlit square turned by 45° ×
 * t.
 */
#include "scenes/placeholder.h"

#include "render/gl.h"
#include "render/settings.h"

void DrawPlaceholderFrame(int sceneNumber, double t) {
  // Scene 3 gives 0.08 × 4 = 0.32; scene 4 wraps to 0.08.
  const float tint = 0.08f * static_cast<float>(sceneNumber % 4 + 1);
  glClearColor(tint, 0.05f, 0.25f - tint * 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The clear colour persists in the context, so later clears would otherwise inherit the tint.
  glClearColor(0, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glTranslated(0, 0, -4);
  glRotated(t * 45.0, 0, 0, 1);
  glColor3d(0.9, 0.8, 0.5);
  glBegin(GL_QUADS);
  glVertex2d(-0.5, -0.5);
  glVertex2d(0.5, -0.5);
  glVertex2d(0.5, 0.5);
  glVertex2d(-0.5, 0.5);
  glEnd();
  glColor3d(1, 1, 1);
  glPopAttrib();
}
