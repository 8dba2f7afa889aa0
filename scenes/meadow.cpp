// Scene 1, the meadow: grassy hills in two rings stand in white haze under a cloudy sky, the sun
// low ahead with its lens flare. For the first half the camera stands high and pans slowly to
// and fro across the hills; at 2 T it cuts (dissolved) to a low view just above rolling grass
// ground that streams toward the viewer with a gentle sway, slowing almost to a stop at the end.
// The last picture is frozen for the colonnade's opening dissolve.
#include <GL/glu.h>

#include <cmath>

#include "assets/catalogue.h"
#include "assets/mesh_terrain.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/meadow.h"
#include "scenes/scenes.h"
#include "scenes/sky.h"

namespace MeadowScene {

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double TwoOverPi = 0.6366197723675814;
constexpr double TwoPi = 6.283185307179586;
constexpr double GroundDensity = 0.1;    // haze on the near ground
constexpr double HillDensity = 0.07;     // haze on the hills (the outdoor set-up's value)
constexpr double OuterHillStep = TwoPi / OuterHillCount;
constexpr double TwoThirds = 0.6666666666666666;
constexpr double OneThird = 0.3333333333333333;
constexpr double SkyMiddleRow = 0.5;
constexpr double CloudRadius1 = 32;
constexpr double CloudRadius2 = 30;
constexpr double CutLead = 0.1;      // the cut's dissolve starts 0.1 s before 2 T
constexpr double OutroLength = 0.1;  // the last 0.1 s capture the picture Scene 2 dissolves from

GLUquadric* SceneQuadric = nullptr;

// The time warp behind the ground's motion: u = t up to 3.5 T, then bent toward 3.5 T + 1 with
// slope 1 at the joint, so the walk and sway ease out to a stop.
double WarpedTime(double t) {
  const double easeStart = 3.5 * TimeUnit;
  if (t < easeStart) return t;
  return easeStart + TwoOverPi * std::atan(HalfPi * (t - easeStart));
}

void DrawHills();
void DrawOverlays(double t);

}  // namespace

uint8_t OutroCaptureArmed = 1;

double Sway(double t) {
  if (t < 2 * TimeUnit) return 0;
  return 0.5 * std::sin(WarpedTime(t) - 2 * TimeUnit);
}

double Walk(double t) {
  if (t < 2 * TimeUnit) return 0;
  return 0.5 * (WarpedTime(t) - 2 * TimeUnit);
}

void Setup() {
  BeginOutdoorFog();
  SceneQuadric = gluNewQuadric();
  gluQuadricTexture(SceneQuadric, GL_TRUE);
}

void Render(double t) {
  const double T = TimeUnit;
  // The camera stands above the origin and swings ±45° about +z once per 4 T; the stored x and z
  // are only the ground's scroll offsets, and the direction is what the sun test reads.
  const double y = t < 2 * T ? HighEyeHeight : LowEyeHeight;
  const double dx = std::cos(TwoPi * t / (4 * T)), dy = 0, dz = 1;
  CullCamera = {Sway(t), y, Walk(t), dx, dy, dz};
  // The stencil as well, for the sky's marks.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(0, y, 0, dx, y + dy, dz, 0, 1, 0);

  const SkyLook sky{.brightness = 1.0, .firstRadius = CloudRadius1, .secondRadius = CloudRadius2, .quadric = SceneQuadric};
  DrawSky(t, SkyMiddleRow, sky);

  {
    const SkyCover cover;
    glFogf(GL_FOG_DENSITY, GroundDensity);
    Grass01->Bind();
    if (t > 2 * T) {
      Grid01->Reshape(Sway(t), Walk(t));
      glPushMatrix();
      glTranslated(GroundAhead * dx, GroundAhead * dy, GroundAhead * dz);
      Grid01->Draw(MeshNormals::Off);
      glPopMatrix();
    }

    if (t < 2 * T) Grass01->Bind();
    else Grass00->Bind();
    glFogf(GL_FOG_DENSITY, HillDensity);
    DrawHills();
  }
  DrawCloudsWhereSkyShows(t, sky);

  const double sunY = t < 2 * T ? HighSunY : LowSunY;
  DrawSunFlare(SunFlareLook{.test = {0, SunTestY, SunZ}, .point = {0, sunY, SunZ}, .gain = 1.0, .visibility = 1.0, .stencilMaskedDisc = false});

  if (InMainRun) DrawOverlays(t);
}

void Teardown() {
  gluDeleteQuadric(SceneQuadric);
  SceneQuadric = nullptr;
  EndOutdoorFog();
}

void ResetFlags() { OutroCaptureArmed = 1; }

namespace {

// Two rings of Mountain00: 16 scattered pseudo-randomly on radius 18 by the squared index, with
// heights from 2/3 to 4/3 of the mesh, and 32 evenly spaced on radius 24, 0.75 to 1.08 high.
void DrawHills() {
  for (int i = 0; i < InnerHillCount; ++i) {
    const double a = 51.0 * i * i;
    const double lift = std::sin(static_cast<double>(i) * i * i);
    glPushMatrix();
    glTranslated(InnerRingRadius * std::sin(a), HillFloor, InnerRingRadius * std::cos(a));
    glScaled(HillSpread, (lift * lift + 1) * TwoThirds, HillSpread);
    Mountain00->Draw(MeshNormals::Off);
    glPopMatrix();
  }
  for (int i = 0; i < OuterHillCount; ++i) {
    const double a = i * OuterHillStep;
    const double lift = std::sin(static_cast<double>(i) * i);
    glPushMatrix();
    glTranslated(OuterRingRadius * std::sin(a), HillFloor, OuterRingRadius * std::cos(a));
    glScaled(HillSpread, lift * lift * OneThird + 0.75, HillSpread);
    Mountain00->Draw(MeshNormals::Off);
    glPopMatrix();
  }
}

// The cut's dissolve from the last high view, and the freeze of the last picture for Scene 2.
void DrawOverlays(double t) {
  const double T = TimeUnit;
  if (2 * T - CutLead < t && t < 2.5 * T) {
    DissolveFromFrozen(2 * T - CutLead, 2.5 * T, t);
  } else if (t > 4 * T - OutroLength) {
    CaptureOnceFresh(OutroCaptureArmed);
  } else {
    ResetCaptureLatch();
  }
}

}  // namespace

}  // namespace MeadowScene
