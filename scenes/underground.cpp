// Scene 6, the underground gate: a tall passage under the earth, lit teal by a lamp at the eye and
// red by a swinging lamp that hangs from one of the wooden frames lining the corridor. At its end a
// wall with a barred gate carries the sign above the doorway; beyond the gate two rows of columns
// run on. Three shots joined by dissolves: a slow walk in, a look around and down under the lamp,
// and a run low along the floor towards the gate, which rises; the camera then speeds through the
// gateway while the picture smears into a trail and fades to black.
#include "scenes/underground.h"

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
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/scenes.h"

namespace UndergroundScene {

namespace {

constexpr float LampAttenuation = 0.01f;
constexpr float HeadlightTeal[3] = {0, 0.5f, 0.5f};  // LightA's diffuse here; white again after
constexpr double DirectionStep = 0.0001;  // the path's forward difference, in seconds
constexpr double FirstCutLead = 4.9, FirstCutEnd = 8;
constexpr double SecondCutLead = 12.9, SecondCutEnd = 16;
constexpr double TrailRemain = 0.8;  // of the previous final frame, added each frame of the trail
constexpr double FadeInUnits = 0.25;

void DrawSwingingLamp(double t);
void DrawShell();
void DrawPassageColumns();
void DrawFrames();
void DrawSign();
void DrawOverlays(double t);

}  // namespace

uint8_t TrailPrimed = 0;

double PathY(double t) {
  if (t > LookAroundStart && t < LookAroundEnd) return 3 - (t - LookAroundStart) / 4;
  if (t > LookAroundEnd) return -5;
  return 3;
}

double PathZ(double t) {
  const double runStart = RunAccelerationUnits * TimeUnit;
  if (t < LookAroundStart) return t - 4;
  if (t < LookAroundEnd) return 16 + t / 4;
  if (t < runStart) return t - 1;
  const double b = t - runStart;
  return b * (b + 1) + runStart - 1;
}

void Setup() {
  glEnable(GL_LIGHTING);
  LightA->enable();
  LightA->setAttenuation(LampAttenuation, LampAttenuation, LampAttenuation);
  LightB->enable();
  LightB->setAttenuation(LampAttenuation, LampAttenuation, LampAttenuation);
  LightA->setDiffuse(HeadlightTeal[0], HeadlightTeal[1], HeadlightTeal[2]);  // LightB keeps its red
  glEnable(GL_COLOR_MATERIAL);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  SetFrontSpecular(DullSpecular);
  glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
}

void Render(double t) {
  const double y = PathY(t), z = PathZ(t);
  CullCamera = {0, y, z, 0, PathY(t + DirectionStep) - y, PathZ(t + DirectionStep) - z};
  const CullCameraRecord& c = CullCamera;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glLoadIdentity();
  if (t > LookAroundStart && t < LookAroundEnd) {
    // Looking around and down; CullCamera keeps the path's direction.
    const double a = (t - 3) / 2;
    gluLookAt(c.eyeX, c.eyeY, c.eyeZ, c.eyeX + std::cos(a), c.eyeY - 1, c.eyeZ + std::sin(a), 0, 1, 0);
  } else {
    gluLookAt(c.eyeX, c.eyeY, c.eyeZ, c.eyeX + c.directionX, c.eyeY + c.directionY, c.eyeZ + c.directionZ, 0, 1, 0);
  }
  LightA->setPosition(static_cast<float>(c.eyeX), static_cast<float>(c.eyeY), static_cast<float>(c.eyeZ));

  DrawSwingingLamp(t);
  DrawShell();
  const double T = TimeUnit;
  glPushMatrix();
  glTranslated(0, GateY, GateZ);
  DrawPortcullis(t > GateRiseStartUnits * T ? t - GateRiseStartUnits * T : 0);
  glPopMatrix();
  DrawPassageColumns();
  glNormal3d(1, 0, 0);
  UnderLWalls00->Draw();
  glNormal3d(-1, 0, 0);
  UnderRWalls00->Draw();
  DrawFrames();
  DrawSign();

  DrawOverlays(t);
}

void Teardown() {
  LightA->setDiffuse(1, 1, 1);
  LightB->disable();
  glDisable(GL_LIGHTING);
}

void ResetFlags() { TrailPrimed = 0; }

void DrawPortcullis(double s) {
  SetFrontSpecular(BrightSpecular);
  glTranslated(0, GateRisePerSecond * s, 0);
  for (int i = 1; i <= 7; ++i) {  // upright bars, x = 0.75 … −0.75
    glPushMatrix();
    glTranslated(1 - GateBarSpacing * i, 0, 0);
    Cylinder02->Draw();
    glPopMatrix();
  }
  for (int j = 1; j <= 7; j += 2) {  // cross bars, y = 0.75, 0.25, −0.25, −0.75
    glPushMatrix();
    glTranslated(0, 1 - GateBarSpacing * j, 0);
    glRotated(90, 0, 0, 1);
    Cylinder02->Draw();
    glPopMatrix();
  }
  for (int j = 1; j <= 7; j += 2)  // studs at the crossings
    for (int i = 1; i <= 7; ++i) {
      glPushMatrix();
      glTranslated(1 - GateBarSpacing * i, 1 - GateBarSpacing * j, 0);
      Sphere01->DrawCulled(MeshNormals::On, ConeTest::On);
      glPopMatrix();
    }
  SetFrontSpecular(DullSpecular);
}

namespace {

// The lamp swings ±20° about its pivot; the red light, on an arm of its own, swings the other way
// and three times as far.
void DrawSwingingLamp(double t) {
  const double h = std::sin(2 * t);
  glPushMatrix();
  glTranslated(0, LampPivotY, LampPivotZ);
  glPushMatrix();
  glRotated(LampSwingDegrees * h, 0, 0, 1);
  // The rod comes before this frame binds any texture: it wears whatever 2D texture was bound
  // last, the sign's from the previous frame.
  glPushMatrix();
  glTranslated(0, -LampRodLength / 2, 0);
  glScaled(LampRodThickness, LampRodLength, LampRodThickness);
  Cylinder00->Draw();
  glPopMatrix();
  glTranslated(0, -LampRodLength, 0);
  glScaled(BulbScale, BulbScale, BulbScale);
  Light01->Bind();
  glDisable(GL_LIGHTING);  // the bulb and shade glow in their own colours
  Sphere00->DrawCulled(MeshNormals::On, ConeTest::On);
  glScaled(ShadeScaleXZ, ShadeScaleY, ShadeScaleXZ);
  Cone00->DrawCulled(MeshNormals::On, ConeTest::On);
  glEnable(GL_LIGHTING);
  glPopMatrix();
  glRotated(LampLightSwingDegrees * h, 0, 0, 1);
  glTranslated(0, -LampRodLength, 0);
  LightB->setPosition(0, 0, 0);
  glPopMatrix();
}

// Floor, ceiling, the back wall and the end wall with its doorway cut out by the stencil.
void DrawShell() {
  TextureUnderFlor00->Bind();
  glNormal3d(0, 1, 0);
  MeshUnderFlor00->Draw();
  glNormal3d(0, -1, 0);
  UnderRoof00->Draw();

  UnderWalls00->Bind();
  glNormal3d(0, 0, 1);
  UnderBWalls00->Draw();
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_NEVER, 1, 1);
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
  glBegin(GL_QUADS);  // writes stencil 1 and no colour
  glVertex3d(-DoorwayHalfWidth, DoorwayBottom, EndWallZ);
  glVertex3d(DoorwayHalfWidth, DoorwayBottom, EndWallZ);
  glVertex3d(DoorwayHalfWidth, DoorwayTop, EndWallZ);
  glVertex3d(-DoorwayHalfWidth, DoorwayTop, EndWallZ);
  glEnd();
  glNormal3d(0, 0, -1);
  glStencilFunc(GL_NOTEQUAL, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  UnderFWalls00->Draw();
  glDisable(GL_STENCIL_TEST);
}

// Beyond the gate, in the walls' texture still bound.
void DrawPassageColumns() {
  for (int m = 0; m < PassageColumnPairs; ++m) {
    glPushMatrix();
    glTranslated(-PassageColumnX, PassageColumnY, FirstPassageColumnZ + PassageColumnSpacing * m);
    glScaled(PassageColumnScale, PassageColumnScale, PassageColumnScale);
    Column01->DrawCulled(MeshNormals::On, ConeTest::On);
    glTranslated(2 * PassageColumnX / PassageColumnScale, 0, 0);
    Column01->DrawCulled(MeshNormals::On, ConeTest::On);
    glPopMatrix();
  }
}

// Two posts and a cross beam each.
void DrawFrames() {
  UnderWood00->Bind();
  for (int r = 0; r < FrameCount; ++r) {
    glPushMatrix();
    glTranslated(0, FrameBeamY, FirstFrameZ + FrameSpacing * r);
    glPushMatrix();
    glTranslated(-FramePostX, -FramePostDrop, 0);
    glScaled(FrameScaleXZ, FrameScaleY, FrameScaleXZ);
    Cylinder00->Draw();
    glTranslated(2 * FramePostX / FrameScaleXZ, 0, 0);
    Cylinder00->Draw();
    glPopMatrix();
    glRotated(90, 0, 0, 1);
    glScaled(FrameScaleXZ, FrameScaleY, FrameScaleXZ);
    Cylinder00->Draw();
    glPopMatrix();
  }
}

// The sign adds its picture, weighted by itself, to the wall behind; lit, with whatever normal is
// current.
void DrawSign() {
  Logo->Bind();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glBegin(GL_QUADS);
  glTexCoord2d(1, 1); glVertex3d(-SignHalfWidth, SignTop, SignZ);
  glTexCoord2d(0, 1); glVertex3d(SignHalfWidth, SignTop, SignZ);
  glTexCoord2d(0, 0); glVertex3d(SignHalfWidth, SignBottom, SignZ);
  glTexCoord2d(1, 0); glVertex3d(-SignHalfWidth, SignBottom, SignZ);
  glEnd();
  glDisable(GL_BLEND);
}

// The cuts' dissolves, the closing trail with its fade to black, the fade-in; InMainRun is read
// before each.
void DrawOverlays(double t) {
  const double T = TimeUnit;
  if (InMainRun) {
    // Each window's first frame comes just before its cut, so the dissolve starts from the old shot.
    if (FirstCutLead < t && t < FirstCutEnd) DissolveFromFrozen(LookAroundStart, FirstCutEnd, t);
    else if (SecondCutLead < t && t < SecondCutEnd) DissolveFromFrozen(LookAroundEnd, SecondCutEnd, t);
    else ResetCaptureLatch();
  }
  const double runStart = RunAccelerationUnits * T;
  if (InMainRun && t > runStart) {
    Brightness = 1 - (t - runStart) / (0.5 * T);
    // The bound rectangle texture is ScreenCopyA, holding the previous frame's final picture.
    if (TrailPrimed) AdditiveFlash(TrailRemain, TrailRemain, TrailRemain);
    Glow(4, (t - runStart) * HalfFadeGlowRadius);
    CaptureScreen();
    Brightness = 1.0;
    TrailPrimed = 1;
  }
  if (InMainRun && t < FadeInUnits * T) {
    FadeGlow(4 * t / T, 5, (1 - 4 * t / T) * FadeGlowRadius);
  }
}

}  // namespace

}  // namespace UndergroundScene
