// Scene 4, the mirror hall: a long hall between two rows of marble columns whose polished floor
// and ceiling both mirror the room. The camera drifts slowly forward, swaying from side to side,
// turning its gaze toward the hall's axis and rolling slightly. The hall's contents are drawn
// three times, mirrored in the floor, mirrored in the ceiling (each only where its plane is seen,
// by the stencil) and upright; the floor and ceiling are laid over their reflections, which show
// through at a fifth of their strength. The scene fades in from black through a shrinking glow
// and out to black through a growing one.
#include "scenes/mirror_hall.h"

#include <GL/glu.h>

#include <cmath>

#include "assets/catalogue.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/scenes.h"

namespace MirrorHallScene {

namespace {

constexpr float LampAttenuation = 0.01f;
constexpr float ColumnAttenuation = 0.1f;  // the columns fall off faster than the walls
constexpr double TimeScale = 4;            // u = t/4
constexpr double GazeTurn = 1.52587890625e-05;  // 2⁻¹⁶: the gaze's pull toward the axis
constexpr double GazeAhead = 0.000025;
constexpr double Roll = 0.125;
constexpr double FloorPolish = 0.2;        // the floor's and ceiling's alpha: reflections at 20%
constexpr double FadeInRadius = 0.03125;   // over T: 1/128 of the screen at t = 0

void PlaneSquare(double y);
void DrawMirrorHallContents(double eyeZ);
void DrawFadeIn(double t);
void DrawFadeOut(double t);

}  // namespace

Camera CameraAt(double t) {
  const double u = t / TimeScale;
  const double ex = EyeSway * std::sin(u), ez = u + EyeStartZ;
  return {ex,  EyeY, ez, -ex * GazeTurn, 0, (u + GazeAhead + EyeStartZ) - ez,
          Roll * std::sin(t / 2), 1, 0};
}

void Setup() {
  glColor3d(1, 1, 1);
  BeginLitScene(LampAttenuation, BrightSpecular);
}

void Render(double t) {
  const Camera c = CameraAt(t);
  CullCamera = {c.eyeX, c.eyeY, c.eyeZ, c.directionX, c.directionY, c.directionZ};
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(c.eyeX, c.eyeY, c.eyeZ, c.eyeX + c.directionX, c.eyeY + c.directionY, c.eyeZ + c.directionZ,
            c.upX, c.upY, c.upZ);
  // Placed once in world space, before any mirror transform: the reflections are lit as the
  // mirror would show the real hall.
  LightA->setPosition(static_cast<float>(c.eyeX), static_cast<float>(c.eyeY), static_cast<float>(c.eyeZ));

  // Every pixel where the floor plane is seen gets stencil 1, the ceiling plane's 2; nothing is
  // written to colour or depth.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NEVER, 1, ~0u);
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
  glDisable(GL_DEPTH_TEST);
  PlaneSquare(FloorY);
  glStencilFunc(GL_NEVER, 2, ~0u);
  PlaneSquare(CeilingY);
  glEnable(GL_DEPTH_TEST);

  // The reflections, each only where its plane is seen.
  glStencilFunc(GL_EQUAL, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glPushMatrix();
  glScaled(1, -1, 1);  // mirror in y = 0
  DrawMirrorHallContents(c.eyeZ);
  glPopMatrix();
  glStencilFunc(GL_EQUAL, 2, ~0u);
  glPushMatrix();
  glScaled(1, -1, 1);
  glTranslated(0, -2 * CeilingY, 0);  // with the scale, a mirror in y = 1: y becomes 2 − y
  DrawMirrorHallContents(c.eyeZ);
  glPopMatrix();
  glDisable(GL_STENCIL_TEST);

  // The polished floor and ceiling over them: each pixel becomes the lit surface plus 0.2 × the
  // reflection already there (with colour material on, the lit alpha is the colour's 0.2).
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_SRC_ALPHA);
  const double b = Brightness;
  glColor4d(b, b, b, FloorPolish);
  glNormal3d(0, 1, 0);
  TextureHallFlor00->Bind();
  MeshHallFlor00->Draw();
  glNormal3d(0, -1, 0);
  TextureHallRoof00->Bind();
  MeshHallRoof00->Draw();
  glColor4d(b, b, b, 1);
  glDisable(GL_BLEND);

  DrawMirrorHallContents(c.eyeZ);

  // The main-run flag is read again before the second overlay.
  if (InMainRun) DrawFadeIn(t);
  if (InMainRun) DrawFadeOut(t);
}

void ResetFlags() {}

namespace {

// The mirror mask's square of ±16 in the plane y.
void PlaneSquare(double y) {
  glBegin(GL_QUADS);
  glVertex3d(-MaskHalfSize, y, -MaskHalfSize);
  glVertex3d(MaskHalfSize, y, -MaskHalfSize);
  glVertex3d(MaskHalfSize, y, MaskHalfSize);
  glVertex3d(-MaskHalfSize, y, MaskHalfSize);
  glEnd();
}

// The columns (less than 16 units ahead of the eye, lit with the steeper fall-off) and the side
// walls, in the current frame: mirrored for the reflections, upright for the real hall.
void DrawMirrorHallContents(double eyeZ) {
  Marble01->Bind();
  LightA->setAttenuation(ColumnAttenuation, ColumnAttenuation, ColumnAttenuation);
  for (double x : {-ColumnRowX, ColumnRowX}) {
    for (int i = 0; i < ColumnCount; ++i) {
      const double c = LastColumnZ - i;
      if (!(eyeZ < c && c < eyeZ + ColumnReach)) continue;
      glPushMatrix();
      glTranslated(x, ColumnY, c);
      Column01->DrawCulled(MeshNormals::On, ConeTest::On);
      glPopMatrix();
    }
  }
  LightA->setAttenuation(LampAttenuation, LampAttenuation, LampAttenuation);
  HallWalls00->Bind();
  glNormal3d(1, 0, 0);
  HallLWalls00->Draw();
  glNormal3d(-1, 0, 0);
  HallRWalls00->Draw();
}

// Out of black over the first quarter unit; Brightness keeps the last fade-in frame's value
// until the fade-out sets it.
void DrawFadeIn(double t) {
  const double T = TimeUnit;
  if (t < T / 4) {
    Brightness = 4 * t / T;
    Glow(4, (T / 4 - t) / T * FadeInRadius);
  }
}

// To black over the last quarter unit; Brightness is left at its last value for the teardown.
void DrawFadeOut(double t) {
  const double T = TimeUnit;
  if (t > 1.75 * T) {
    const double e = 4 * (t - 1.75 * T) / T;
    Brightness = 1 - e;
    Glow(4, e * FadeGlowRadius);
  }
}

}  // namespace

}  // namespace MirrorHallScene
