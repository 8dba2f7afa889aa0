// Scene 7, the beam chamber: a dark hall between two rows of nine columns, floor and ceiling close
// above and below. A small glowing sphere hangs in the middle and sends six soft beams along the
// axes of a spinning frame; where the beams reach, floor, ceiling and columns light up, and the
// columns throw the sphere's shadows across floor and ceiling. The camera opens with a dolly zoom
// onto the sphere (the room stretching behind it), then orbits the centre with a kick on every
// beat and two field-of-view pulses while the lamp travels across the column rows; from the second
// beat on, the first quarter of every beat leaves a fading bright echo of the picture.
//
// The lighting of floor, ceiling and columns is black linear fog on fog coordinates: each vertex's
// (each column's) coordinate is its darkness, 0 fully lit on a beam's axis, 0.5 outside every
// beam, more in a column's shadow.
#include "scenes/beam_chamber.h"

#include <GL/glu.h>

#include <cmath>

#include "assets/catalogue.h"
#include "assets/mesh_beam_projector.h"
#include "assets/mesh_fog_grid.h"
#include "assets/mesh_prop.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/gl_extensions.h"
#include "base/projection.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/scenes.h"

namespace BeamChamberScene {

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double OneTwelfth = 0.08333333333333333;
constexpr double OneThird = 0.3333333333333333;
constexpr double OrbitStart = 7;   // f at which camera and lamp start moving
constexpr double OrbitSteady = 11;  // f from which they move steadily
constexpr double DollyTravel = 13.5;  // the eye's pull-in, z from −16 to −2.5
// The two field-of-view pulses (main run only): f in (14, 14 + π) and (36, 36 + π to 13 places).
constexpr double FirstPulseStart = 14, FirstPulseEnd = 17.141592653589793;
constexpr double SecondPulseStart = 36, SecondPulseEnd = 39.1415926535898;
constexpr double PulseSwing = 25;  // degrees either side of 45
constexpr double BeatRadiansPerPhase = 4.927988476219284;  // 2π / 1.275: cos(2π t / T) from f / T
constexpr unsigned BeatSharpness = 75;
constexpr double KickSize = 0.5;
constexpr float LampAttenuation = 0.1f;
// Above 0.6 a point lies outside every beam; inside, darkness 0.5 (a / 0.6)².
constexpr double BeamHalfAngle = 0.6;
constexpr double OutsideDarkness = 0.5;
constexpr double OverHalfAngle = 1.6666666666666667;  // 1 / 0.6
constexpr double SecondsPerPhase = 0.7843137254901962;  // 1 / 1.275
constexpr double RadiansToDegrees = 57.29577951308232;
constexpr double ConeStep = 0.39269908169872414;  // π/8: the cones' 16 segments
constexpr double LampRadius = 0.15;
constexpr int InnerPasses = 7;

GLUquadric* LampQuadric = nullptr;
BeamProjector* LampProjector = nullptr;

void LoadPulseProjection(double angle);
void DrawColumns();
void DrawBeamLamp(double f);
void DrawBeamGroup();
void DrawBeamCone();
void DrawOverlays(double t);
void DrawBeatEcho(double t);

}  // namespace

double DollyOffset = 0;
uint8_t EchoPrimed = 0;

double CamX(double f) {
  if (f < OrbitStart) return 0;
  const double g = f - OrbitStart;
  if (f < OrbitSteady) return 2.5 * std::sin(g * g * 0.125);
  return 2.5 * std::sin(g * 0.5);
}

double CamZ(double f) {
  if (f < OrbitStart) return StandZ;
  const double g = f - OrbitStart;
  if (f < OrbitSteady) return 2.1 * std::sin(g * g * OneTwelfth) + StandZ;
  return 2.1 * std::sin(g * OneThird) + StandZ;
}

double LampX(double f) {
  if (f < OrbitStart) return 0;
  const double g = f - OrbitStart;
  if (f < OrbitSteady) return 4 * std::sin(g * g * OneTwelfth);
  return 4 * std::sin(g * OneThird);
}

double LampZ(double f) {
  if (f < OrbitStart) return 0;
  const double g = f - OrbitStart;
  if (f < OrbitSteady) return 2 * std::sin(g * g * OneTwelfth);
  return 2 * std::sin(g * OneThird);
}

double LampSpin(double f) {
  if (f < OrbitStart) return 0;
  const double g = f - OrbitStart;
  if (f < OrbitSteady) return g * g * 0.25;
  return g;
}

double PowerBySquaring(double x, unsigned n) {
  double result = 1;
  while (n != 0) {
    if (n & 1) result *= x;
    x *= x;
    n >>= 1;
  }
  return result;
}

double BeatKick(double f, double unit) {
  return PowerBySquaring(std::cos(f / unit * BeatRadiansPerPhase), BeatSharpness);
}

void Setup() {
  BeginLitScene(SoftSpecular);
  LampQuadric = gluNewQuadric();
  gluQuadricTexture(LampQuadric, GL_TRUE);
  // Black linear fog from 0 to 1 read from the fog coordinates: a coordinate is a darkness.
  glPushAttrib(GL_FOG_BIT);
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 0);
  glFogf(GL_FOG_END, 1);
  const GLfloat black[4] = {0, 0, 0, 1};
  glFogfv(GL_FOG_COLOR, black);
  glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FOG_COORDINATE_EXT);
  LampProjector = new BeamProjector();
}

void Render(double t) {
  const double f = PhasePerSecond * t;

  // The camera looks at the origin from its orbit.
  CullCamera = {CamX(f), 0, CamZ(f), -CamX(f), 0, -CamZ(f)};

  // The dolly zoom: the eye moves back while the view narrows, so the lamp keeps its size.
  if (f < TwoPi) {
    const double s = DollyTravel * std::sin(f / 4);
    SetScaledProjection(DollyNearDistance, DollyFarDistance - s, DollyBaseAngle);
    DollyOffset = DollyTravel - s;
  } else {
    SetDefaultProjection();
    DollyOffset = 0;
  }
  if (InMainRun) {
    if (FirstPulseStart < f && f < FirstPulseEnd) {
      LoadPulseProjection(45 + PulseSwing * std::sin(2 * (f - FirstPulseStart)));
    } else if (FirstPulseEnd < f && f < SecondPulseStart) {
      SetDefaultProjection();
    }
  }
  if (InMainRun) {
    if (SecondPulseStart < f && f < SecondPulseEnd) {
      LoadPulseProjection(45 + PulseSwing * std::sin(2 * (f - SecondPulseStart)));
    } else if (f > SecondPulseEnd) {
      SetDefaultProjection();
    }
  }
  CullCamera.eyeZ -= DollyOffset;

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glLoadIdentity();
  const CullCameraRecord& c = CullCamera;
  if (f < OrbitStart) {
    gluLookAt(c.eyeX, c.eyeY, c.eyeZ, c.eyeX + c.directionX, c.eyeY + c.directionY, c.eyeZ + c.directionZ, 0, 1, 0);
  } else {
    // A kick on every beat: eye forward and target up by half a unit, the horizon rolling slowly.
    const double p = BeatKick(f, TimeUnit);
    const double g = f - OrbitStart;
    gluLookAt(c.eyeX, c.eyeY, c.eyeZ + KickSize * p, c.eyeX + c.directionX, c.eyeY + c.directionY + KickSize * p,
              c.eyeZ + c.directionZ, (std::sin(g * OneThird) + p) / 4, 1, std::sin(g * 0.5) / 3);
  }

  LampProjector->SetPose(LampX(f), 0, LampZ(f), LampSpin(f));
  LightA->setAttenuation(LampAttenuation, LampAttenuation, LampAttenuation);

  // Floor and ceiling darkness: beams first, then the columns' shadows.
  RoomFlor00->Bind();
  Grid02->ClearFog();
  Grid03->ClearFog();
  Grid02->AddBeamFog(*LampProjector);
  Grid03->AddBeamFog(*LampProjector);
  Grid02->AddColumnShadows(LampX(f), 0, LampZ(f));
  Grid03->AddColumnShadows(LampX(f), 0, LampZ(f));

  const float lampX = static_cast<float>(LampX(f)), lampZ = static_cast<float>(LampZ(f));
  LightA->setPosition(lampX, 1, lampZ);
  Grid02->Draw();
  LightA->setPosition(lampX, -1, lampZ);
  Grid03->Draw();
  LightA->setPosition(lampX, 0, lampZ);

  DrawColumns();
  DrawBeamLamp(f);
  DrawOverlays(f * SecondsPerPhase);
}

void Teardown() {
  delete LampProjector;
  LampProjector = nullptr;
  glDisable(GL_FOG);
  glPopAttrib();
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  gluDeleteQuadric(LampQuadric);
  LampQuadric = nullptr;
}

void ResetFlags() {
  DollyOffset = 0;
  EchoPrimed = 0;
}

namespace {

// A field-of-view pulse: the default projection with another vertical angle.
void LoadPulseProjection(double angle) { SetPerspectiveProjection(angle, ScreenWidth / ScreenHeight); }

// Each column gets one darkness from the beam nearest to its centre.
void DrawColumns() {
  for (double x : {-ColumnRowX, ColumnRowX}) {
    for (int k = 0; k < ColumnsPerRow; ++k) {
      const double z = FirstColumnZ - k;
      const double a = LampProjector->AngleToNearestBeam(x, 0, z, BeamHalfAngle);
      const double r = a * OverHalfAngle;
      const double darkness = a > BeamHalfAngle ? OutsideDarkness : OutsideDarkness * (r * r);
      FogCoordd(darkness);
      glPushMatrix();
      glTranslated(x, 0, z);
      Column01->DrawCulled(MeshNormals::On, ConeTest::On);
      glPopMatrix();
    }
  }
}

// The three pose rotations of the projector's frame, in degrees.
void RotateToPose() {
  glRotated(LampProjector->a3 * RadiansToDegrees, 0, 0, 1);
  glRotated(LampProjector->a2 * RadiansToDegrees, 0, -1, 0);
  glRotated(LampProjector->a1 * RadiansToDegrees, 1, 0, 0);
}

// The glowing sphere and its six beams. The full-size beams mark the stencil where they pass the
// depth test; seven thinner copies then add up towards each beam's core without depth testing,
// only where the full beam was visible, so the beams keep their occlusion.
void DrawBeamLamp(double f) {
  glDisable(GL_LIGHTING);
  glPushMatrix();
  FogCoordd(0);  // the lamp is never darkened
  glTranslated(LampX(f), 0, LampZ(f));
  Light00->Bind();
  gluSphere(LampQuadric, LampRadius, 32, 32);

  glPushMatrix();
  RotateToPose();
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  DrawBeamGroup();
  glDisable(GL_BLEND);
  glPopMatrix();

  glStencilFunc(GL_EQUAL, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  for (int i = 1; i <= InnerPasses; ++i) {
    glPushMatrix();
    RotateToPose();
    glScaled(i / 8.0, 1, i / 8.0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    DrawBeamGroup();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glPopMatrix();
  }
  glDisable(GL_STENCIL_TEST);
  glPopMatrix();
  glEnable(GL_LIGHTING);
}

// Six cones along −y, −z, +y, +z, +x and −x of the current frame.
void DrawBeamGroup() {
  glPushMatrix();
  Light00->Bind();
  DrawBeamCone();
  glRotated(90, 1, 0, 0);
  DrawBeamCone();
  glRotated(90, 1, 0, 0);
  DrawBeamCone();
  glRotated(90, 1, 0, 0);
  DrawBeamCone();
  glRotated(90, 0, 0, 1);
  DrawBeamCone();
  glRotated(180, 0, 0, 1);
  DrawBeamCone();
  glPopMatrix();
}

// One beam along −y: 0.4 long and 0.2 wide at its end, fading from 1/16 grey at the lamp to black.
void DrawBeamCone() {
  glPushMatrix();
  glColor3d(0.0625, 0.0625, 0.0625);
  glScaled(0.2, 0.2, 0.2);
  glBegin(GL_TRIANGLE_FAN);
  glTexCoord2d(0, 0);
  glVertex3d(0, 0, 0);
  glColor3d(0, 0, 0);
  for (int i = 0; i <= 16; ++i) {  // the last rim vertex repeats the first: the fan closes
    const double a = i * ConeStep;
    glTexCoord2d(std::sin(a), std::cos(a));
    glVertex3d(std::sin(a), -2, std::cos(a));
  }
  glEnd();
  glColor3d(1, 1, 1);
  glPopMatrix();
}

// The fade-in over the first quarter beat and the fade-out over the last (main run only), then the
// beat echo, which also runs in the montage replay.
void DrawOverlays(double t) {
  const double T = TimeUnit;
  if (InMainRun && t < 0.25 * T) {
    FadeGlow(4 * t / T, 3, (0.25 * T - t) * FadeGlowRadius);
  }
  if (InMainRun && t > 7.75 * T) {
    const double e = 4 * (t - 7.75 * T) / T;
    FadeGlow(1 - e, 3, e * FadeGlowRadius);
  }
  DrawBeatEcho(t);
}

// The first quarter of every beat after the first adds the previous frame's final picture over the
// live one, fading from full to nothing: a decaying bright echo.
void DrawBeatEcho(double t) {
  const double T = TimeUnit;
  if (!(t > T)) return;  // the first beat's opening quarter is the fade-in's
  const int n = static_cast<int>(t / T);
  const double r = t - n * T;
  if (r < 0.25 * T) {
    if (!EchoPrimed) CaptureScreen();  // the echo's first frame doubles the live picture
    EchoPrimed = 0;
    const double x = 1 - 4 * r / T;
    AdditiveFlash(x, x, x);
    CaptureScreen();
    EchoPrimed = 1;
  } else {
    EchoPrimed = 0;
  }
}

}  // namespace

}  // namespace BeamChamberScene
