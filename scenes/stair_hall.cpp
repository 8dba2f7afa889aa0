// Scene 5, the stair hall: a large stone hall lit by one lamp that travels with the viewer. On each
// of its four sides a staircase with handrails climbs to a studded double door in the wall;
// columns line the walls and five more stand in the middle. At the start of every beat the
// picture freezes and dissolves back into the live view. The camera wanders through the hall,
// then (a cut the beat's dissolve hides) walks a curve to the front staircase, watches its door
// swing open and passes through the doorway while the picture fades out in a glow.
#include "scenes/stair_hall.h"

#include <GL/glu.h>

#include <cmath>

#include "assets/catalogue.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/mesh_strip.h"
#include "assets/texture.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/door_studs.h"
#include "scenes/scenes.h"

namespace StairHallScene {

namespace {

constexpr float LampAttenuation = 0.005f;
constexpr double OneSixth = 0.16666666666666666;
constexpr double OneEighteenth = 0.05555555555555555;
constexpr double HalfPi = 1.5707963267948966;
constexpr double QuarterPi = 0.7853981633974483;
constexpr double FadeInUnits = 0.25, FadeOutUnits = 3.75;
constexpr double BeatDissolveUnits = 0.5;

void DrawHallShell();
void DrawStaircases(double t);
void DrawWallColumns();
void DrawCentreColumns();
void DrawOverlays(double t);

}  // namespace

CullCameraRecord CameraAt(double t) {
  const double T = TimeUnit;
  if (t < CutUnits * T) {  // wander
    const double x = 6 * std::sin(t / 4), y = 2.5 + 0.5 * std::sin(t), z = 6 * std::cos(t / 2);
    return {x, y, z, 2 * std::sin(0.2 * t) - x, 0.25 * std::sin(t) - 1, 2 * std::cos(t * OneSixth) - z};
  }
  const double u = t - 2 * T - ApproachOffset;
  const double lookY = 0.125 * std::sin(t / 2);
  if (t < 2 * T + ThroughStart) {  // approach along the parabola, gaze along its tangent
    const double x = 2 - u * u / 32;
    if (t <= 2 * T + SwingStart) return {x, ApproachEyeY, u, -u / 16, lookY, 1};
    const double w = t - 2 * T - SwingStart;
    return {x, ApproachEyeY, u, w * w * OneEighteenth - u / 16, lookY, 1};
  }
  return {0, ApproachEyeY, u, 0, lookY, 1};  // through the doorway
}

double DoorOpening(int side, double t) {
  const double T = TimeUnit;
  return side == 0 && t > 2 * T + DoorOpensAt ? t - 2 * T - DoorOpensAt : 0;
}

void Setup() { BeginLitScene(LampAttenuation, BrightSpecular); }

void Render(double t) {
  CullCamera = CameraAt(t);
  const CullCameraRecord& c = CullCamera;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(c.eyeX, c.eyeY, c.eyeZ, c.eyeX + c.directionX, c.eyeY + c.directionY, c.eyeZ + c.directionZ, 0, 1, 0);
  LightA->setPosition(static_cast<float>(c.eyeX), static_cast<float>(c.eyeY), static_cast<float>(c.eyeZ));

  DrawHallShell();
  DrawStaircases(t);
  DrawWallColumns();  // leaves the texture matrix turned a quarter for the centre columns
  DrawCentreColumns();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);

  DrawOverlays(t);
}

void Teardown() { glDisable(GL_LIGHTING); }

void ResetFlags() {}

void DrawDoorPair(double s) {
  Ground00->Bind();
  SetFrontSpecular(BrightSpecular);
  for (int leaf = 0; leaf < 2; ++leaf) {
    glPushMatrix();
    if (leaf == 1) glScaled(-1, 1, 1);  // the second leaf mirrored about the door's centre line
    glTranslated(-DoorwayHalfWidth, 0, 0);  // the hinge line
    glRotated(DoorDegreesPerSecond * s, 0, 1, 0);

    const double w = LeafWidth, h = LeafHeight, d = LeafThickness;
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    glTexCoord2d(0, 0); glVertex3d(0, 0, 0);
    glTexCoord2d(1, 0); glVertex3d(w, 0, 0);
    glTexCoord2d(1, 1); glVertex3d(w, h, 0);
    glTexCoord2d(0, 1); glVertex3d(0, h, 0);
    glEnd();
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glTexCoord2d(0, 0); glVertex3d(0, 0, d);
    glTexCoord2d(1, 0); glVertex3d(w, 0, d);
    glTexCoord2d(1, 1); glVertex3d(w, h, d);
    glTexCoord2d(0, 1); glVertex3d(0, h, d);
    glEnd();
    // The four edges in one strip, all with the normal (1, 0, 0).
    glBegin(GL_QUAD_STRIP);
    glNormal3d(1, 0, 0);
    glTexCoord2d(0, 0); glVertex3d(0, 0, 0);
    glTexCoord2d(0, 1); glVertex3d(0, 0, d);
    glTexCoord2d(1, 0); glVertex3d(w, 0, 0);
    glTexCoord2d(1, 1); glVertex3d(w, 0, d);
    glTexCoord2d(0, 0); glVertex3d(w, h, 0);
    glTexCoord2d(0, 1); glVertex3d(w, h, d);
    glTexCoord2d(1, 0); glVertex3d(0, h, 0);
    glTexCoord2d(1, 1); glVertex3d(0, h, d);
    glEnd();

    // Studs and knob without the added highlight.
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    DrawDoorStuds();
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  }
  SetFrontSpecular(DullSpecular);
}

namespace {

// Floor, ceiling and the four walls; the front wall's doorway is cut out with the stencil.
void DrawHallShell() {
  SetFrontSpecular(DullSpecular);
  Stone00->Bind();
  glNormal3d(0, 1, 0);
  LargeFlor00->Draw();
  glNormal3d(0, -1, 0);
  LargeRoof00->Draw();

  Stone01->Bind();
  glPushMatrix();
  glTranslated(0, DoorwayBottom, FrontWallZ);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NEVER, 1, ~0u);
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
  glBegin(GL_QUADS);  // writes stencil 1 and no colour
  glVertex3d(-DoorwayHalfWidth, 0, 0);
  glVertex3d(-DoorwayHalfWidth, DoorwayHeight, 0);
  glVertex3d(DoorwayHalfWidth, DoorwayHeight, 0);
  glVertex3d(DoorwayHalfWidth, 0, 0);
  glEnd();
  glPopMatrix();
  glStencilFunc(GL_NOTEQUAL, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glNormal3d(0, 0, -1);
  LargeFWalls00->Draw();
  glDisable(GL_STENCIL_TEST);

  glNormal3d(0, 0, 1);
  LargeBWalls00->Draw();
  glNormal3d(1, 0, 0);
  LargeLWalls00->Draw();
  glNormal3d(-1, 0, 0);
  LargeRWalls00->Draw();
}

// The four sides' handrails, posts, doors and flights; only the front door (side 0) opens.
void DrawStaircases(double t) {
  Ground00->Bind();
  for (int k = 0; k < 4; ++k) {
    glPushMatrix();
    glRotated(90 * k, 0, 1, 0);

    glPushMatrix();
    glRotated(FlightSlopeDegrees, 1, 0, 0);
    glTranslated(RailX, RailAlongSlope, 0);
    glScaled(1, RailStretch, 1);
    Cylinder01->Draw();
    glTranslated(-2 * RailX, 0, 0);
    Cylinder01->Draw();
    glPopMatrix();

    for (int p = FirstPost; p <= LastPost; p += PostStep) {
      glPushMatrix();
      glTranslated(-PostX, PostY(p), PostZ(p));
      Cylinder00->Draw();
      glTranslated(2 * PostX, 0, 0);
      Cylinder00->Draw();
      glPopMatrix();
    }

    glPushMatrix();
    glTranslated(0, DoorwayBottom, DoorPlaneZ);
    DrawDoorPair(DoorOpening(k, t));
    glPopMatrix();

    glNormal3d(0, 1, 0);
    LargeDStairs00->Draw();
    glNormal3d(0, 0, -1);
    LargeFStairs00->Draw();
    glMatrixMode(GL_TEXTURE);  // the flight's sides read their boards along the slope
    glRotated(90, 0, 0, 1);
    glNormal3d(1, 0, 0);
    LargeLStairs00->Draw();
    glNormal3d(-1, 0, 0);
    LargeRStairs00->Draw();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    glPopMatrix();
  }
}

// Six columns along each wall, in the specular DrawDoorPair left (the dull one). The texture
// matrix is turned a quarter here and stays so until the end of the centre columns.
void DrawWallColumns() {
  glMatrixMode(GL_TEXTURE);
  glRotated(90, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  for (int k = 0; k < 4; ++k) {
    glPushMatrix();
    glRotated(90 * k, 0, 1, 0);
    for (int q = FirstWallColumn; q <= LastWallColumn; q += 2) {
      if (q == DoorColumn) continue;
      glPushMatrix();
      glTranslated(WallColumnX(q), WallColumnY, WallColumnZ);
      glScaled(WallColumnScale, WallColumnScale, WallColumnScale);
      Column01->DrawCulled(MeshNormals::On, ConeTest::On);
      glPopMatrix();
    }
    glPopMatrix();
  }
}

void DrawCentreColumns() {
  SetFrontSpecular(BrightSpecular);
  glPushMatrix();
  glTranslated(0, CentreColumnY, 0);
  glScaled(CentreColumnScale, CentreColumnScale, CentreColumnScale);
  Column00->DrawCulled(MeshNormals::On, ConeTest::On);
  glPopMatrix();
  for (int k = 0; k < 4; ++k) {
    const double a = k * HalfPi + QuarterPi;
    glPushMatrix();
    glTranslated(CentreRingRadius * std::sin(a), CentreColumnY, CentreRingRadius * std::cos(a));
    glScaled(CentreColumnScale, CentreColumnScale, CentreColumnScale);
    Column00->DrawCulled(MeshNormals::On, ConeTest::On);
    glPopMatrix();
  }
}

// The beat's dissolve, the fade-in and the fade-out; InMainRun is read before each.
void DrawOverlays(double t) {
  const double T = TimeUnit;
  if (InMainRun) {
    // Every beat the picture freezes and dissolves back into the live view over half a beat.
    const double n = std::trunc(t / T), r = t - n * T;
    if (0 < r && r < BeatDissolveUnits * T) DissolveFromFrozen(0, BeatDissolveUnits * T, r);
    else ResetCaptureLatch();
  }
  if (InMainRun && t < FadeInUnits * T) {
    // Its glow copies each frame into ScreenCopyA, so until 0.25 T the beat dissolve blends from
    // the previous frame rather than a still.
    FadeGlow(4 * t / T, 4, (FadeInUnits * T - t) / (32 * T));
  }
  if (InMainRun && t > FadeOutUnits * T) {
    const double e = 4 * (t - FadeOutUnits * T) / T;
    FadeGlow(1 - e, 5, FadeGlowRadius * e);
  }
}

}  // namespace

}  // namespace StairHallScene
