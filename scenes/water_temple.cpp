// Scene 9, the water temple: a small round temple, mosaic discs as floor and ceiling, marble
// beyond them, five marble columns in a ring and in the middle a flat marble basin of rippling
// water into which drops fall. The water mirrors the temple: every frame the temple is first
// rendered from the centre of the water, looking along the mirrored view direction, into a
// 512 × 512 texture, which is then laid over the basin's water, distorted by the ripples and
// blended with the water's own texture. The camera approaches in two shots, circles the basin,
// and finally glides across the temple above the water while the picture fades out.
#include "scenes/water_temple.h"

#include <GL/glu.h>

#include <cmath>

#include "assets/catalogue.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/mesh_strip.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/vec3.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "render/water_surface.h"
#include "scenes/scenes.h"

namespace WaterTempleScene {

namespace {

constexpr double DiscStep = 0.09817477042468103;     // π/32
constexpr double ColumnStep = 1.2566370614359172;    // 2π/5
constexpr double ColumnTurnDegrees = 72;
constexpr double DegreesPerRadian = 57.29577951308232;
// The reflection pass: a fixed square in the window's lower-left corner, seen through a 90° lens.
constexpr int ReflectionSize = 512;
constexpr double ReflectionFieldOfView = 90, ReflectionNear = 0.1, ReflectionFar = 64;
// Texture repeats: the basin's marble stretched round its rim, the columns' veins along the shaft,
// the water's own texture twice as fine as the reflection.
constexpr double BasinMarbleRepeat = 0.02;
constexpr double ColumnMarbleRepeat = 0.1;
constexpr double WaterTextureRepeat = 2;
// The main view aims at the basin's centre 0.5 below the eye's level, bobbing with sin(t/2)/8.
constexpr double AimBelow = 0.5;
constexpr double CutLead = 0.1;           // each cut's dissolve starts 0.1 s before it

void DrawTemple(double t);
void DrawColumnRing();
void DrawDisc(double y, double normalY);
void CopyReflection();
void DrawOverlays(double t);

}  // namespace

double PoolCamX(double t) {
  const double T = TimeUnit;
  if (t < 2 * T) return 0;
  if (t < 4 * T) return std::sin(0.2 * t);
  return std::sin((t - 4 * T) / 3);
}

double PoolCamY(double t) {
  const double T = TimeUnit;
  if (t < 2 * T) return 0;
  if (t < 4 * T) return std::sin(t / 2) / 8;
  return 0.4;
}

double PoolCamZ(double t) {
  const double T = TimeUnit;
  if (t < T) return t / 4 - 16;
  if (t < 2 * T) return t / 4 - 8;
  if (t < 4 * T) return std::cos(0.2 * t);
  return (t - 4 * T) / 4 - 2;
}

double ReflectionHeading(double dx, double dz) {
  const Vec3 ahead(0, 0, 1), heading(dx, 0, dz);
  const double a = std::acos(AngleCosine(ahead, heading)) * DegreesPerRadian;
  return Cross(ahead, heading).y > 0 ? a : -a;
}

void Setup() { BeginLitScene(BrightSpecular); }

void Render(double t) {
  const double T = TimeUnit;
  const double ex = PoolCamX(t), ey = PoolCamY(t), ez = PoolCamZ(t);

  // The reflection: the temple from the water's centre, looking along the direction from the eye
  // to that centre mirrored in the water plane.
  CullCamera = {0, WaterY, 0, -ex, ey - WaterY, -ez};
  glViewport(0, 0, ReflectionSize, ReflectionSize);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(ReflectionFieldOfView, 1, ReflectionNear, ReflectionFar);
  glMatrixMode(GL_MODELVIEW);
  DrawTemple(t);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  CopyReflection();

  // The real view, into the scene's rectangle with the projection in force.
  if (t < 2 * T) CullCamera = {ex, ey, ez, 0, 0, 1};
  else CullCamera = {ex, ey, ez, -ex, -ey - AimBelow - std::sin(t / 2) / 8, -ez};
  glViewport(static_cast<int>(ViewportX), static_cast<int>(ViewportY), static_cast<int>(ViewportWidth),
             static_cast<int>(ViewportHeight));
  DrawTemple(t);

  // The reflection image turns with the viewer's heading.
  const double s = ReflectionHeading(CullCamera.directionX, CullCamera.directionZ);

  // The water, only inside the basin (stencil 1): the reflection added in screen fashion, then the
  // water's own texture added on top.
  SetFrontSpecular(SoftSpecular);
  glTranslated(0, WaterY, 0);
  Target512A->Bind();
  glMatrixMode(GL_TEXTURE);
  glTranslated(0.5, 0.5, 0);
  glScaled(-1, -1, 1);
  glRotated(s, 0, 0, 1);
  MeshWater00->Update(t);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  MeshWater00->Draw();
  TextureWater00->Bind();
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glScaled(WaterTextureRepeat, WaterTextureRepeat, 0);
  MeshWater00->Draw();
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  SetFrontSpecular(BrightSpecular);

  if (InMainRun) DrawOverlays(t);
}

void Teardown() { glDisable(GL_LIGHTING); }

void ResetFlags() {}

namespace {

// Everything but the water surface, the falling drops included, seen from CullCamera; leaves
// stencil 1 where the basin's smaller second copy was drawn.
void DrawTemple(double t) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glLoadIdentity();
  const CullCameraRecord& cam = CullCamera;
  gluLookAt(cam.eyeX, cam.eyeY, cam.eyeZ, cam.eyeX + cam.directionX, cam.eyeY + cam.directionY,
            cam.eyeZ + cam.directionZ, 0, 1, 0);
  DrawColumnRing();

  IntroFlor00->Bind();
  DrawDisc(FloorDiscY, 1);
  DrawDisc(CeilingDiscY, -1);

  glPushMatrix();
  glTranslated(0, LowerStepY, 0);
  Step00->Draw();
  glTranslated(0, StepGap, 0);
  Step00->Draw();
  glPopMatrix();

  // The basin, then its copy 1% smaller and unlit: the copy passes the depth test only where it
  // lies in front of the basin, that is inside it, and exactly those pixels get stencil 1.
  glPushMatrix();
  glMatrixMode(GL_TEXTURE);
  glScaled(BasinMarbleRepeat, 1, 1);
  glMatrixMode(GL_MODELVIEW);
  Marble01->Bind();
  glTranslated(0, BasinY, 0);
  glScaled(BasinScaleXZ, BasinScaleY, BasinScaleXZ);
  Bath00->DrawCulled(MeshNormals::On, ConeTest::On);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glScaled(BasinInnerScale, BasinInnerScale, BasinInnerScale);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  Marble02->Bind();
  LightA->disable();
  Bath00->DrawCulled(MeshNormals::On, ConeTest::On);
  LightA->enable();
  glDisable(GL_STENCIL_TEST);
  glPopMatrix();

  Target512A->Bind();
  MeshWater00->DrawDrops(t);

  SetFrontSpecular(SoftSpecular);
  glPushMatrix();
  Marble01->Bind();
  glNormal3d(0, 1, 0);
  glTranslated(0, OuterFloorY, 0);
  Intro00->Draw();
  glPopMatrix();
  glPushMatrix();
  Marble01->Bind();
  glNormal3d(0, -1, 0);
  glTranslated(0, OuterCeilingY, 0);
  Intro00->Draw();
  glPopMatrix();
  SetFrontSpecular(BrightSpecular);
}

// The lamp at the temple's centre, and the five columns.
void DrawColumnRing() {
  LightA->setPosition(0, 0, 0);
  glMatrixMode(GL_TEXTURE);
  glScaled(1, ColumnMarbleRepeat, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glScaled(ColumnScale, ColumnScale, ColumnScale);
  Marble00->Bind();
  for (int k = 0; k < ColumnCount; ++k) {
    const double a = k * ColumnStep;
    glPushMatrix();
    glTranslated(ColumnCircle * std::sin(a), 0, ColumnCircle * std::cos(a));
    glRotated(ColumnTurnDegrees * k, 0, 1, 0);
    Column00->DrawCulled(MeshNormals::On, ConeTest::Off);
    glPopMatrix();
  }
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

// A disc of the mosaic at height y, facing normalY: one fan from the centre round 64 segments,
// the last rim vertex repeating the first; the texture is laid flat, 1:1 with x and z.
void DrawDisc(double y, double normalY) {
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2d(0, 0);
  glNormal3d(0, normalY, 0);
  glVertex3d(0, y, 0);
  for (int i = 0; i <= DiscSegments; ++i) {
    const double a = i * DiscStep;
    const double x = DiscRadius * std::sin(a), z = DiscRadius * std::cos(a);
    glTexCoord2d(x, z);
    glNormal3d(0, normalY, 0);
    glVertex3d(x, y, z);
  }
  glEnd();
}

// The reflection pass's square into Target512A. A window smaller than the square gives only the
// part inside it; the rest of the image stays black rather than undefined.
void CopyReflection() {
  Target512A->CopyFromWindowCorner(ReflectionSize, ReflectionSize, static_cast<int>(ScreenWidth),
                                   static_cast<int>(ScreenHeight));
}

// The three cuts, each dissolved from a picture frozen up to 0.1 s before it over half a unit;
// the fade in from black over the first quarter unit and out to black over the last half unit.
void DrawOverlays(double t) {
  const double T = TimeUnit;
  if (T - CutLead < t && t < 1.5 * T) {
    DissolveFromFrozen(T, 1.5 * T, t);
  } else if (2 * T - CutLead < t && t < 2.5 * T) {
    DissolveFromFrozen(2 * T, 2.5 * T, t);
  } else if (4 * T - CutLead < t && t < 4.5 * T) {
    DissolveFromFrozen(4 * T, 4.5 * T, t);
  } else {
    ResetCaptureLatch();
  }
  if (t < 0.25 * T) {
    FadeGlow(4 * t / T, 4, (0.25 * T - t) * QuarterFadeGlowRadius);
  }
  if (t > 7.5 * T) {
    const double e = 2 * (t - 7.5 * T) / T;
    FadeGlow(1 - e, 5, e * FadeGlowRadius);
  }
}

}  // namespace

}  // namespace WaterTempleScene
