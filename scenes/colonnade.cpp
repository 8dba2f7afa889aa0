// Scene 2, the colonnade: an open-air balcony under the sky, two rows of marble columns forming an
// avenue on a grass terrace, closed by two more columns at the far end, with balcony walls around.
// It opens dissolving out of the meadow's last picture; the camera glides diagonally down toward
// the avenue, then (a cut hidden by a dissolve) walks straight along it while the sun, off to the
// side, flickers between the columns; in the last eighth of a time unit everything fades to black.
#include "scenes/colonnade.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "assets/catalogue.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/mesh_terrain.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/scenes.h"
#include "scenes/sky.h"

namespace ColonnadeScene {

namespace {

constexpr double HazeDensity = 0.07;  // the outdoor set-up's value, faded to 0 at the end
// The glide: from (−10.889, 2.136, −8.033) along its own direction, 5 direction-lengths per T.
constexpr Vec3 GlideStart{-10.889, 2.136, -8.033};
constexpr Vec3 GlideDirection{0.756, -0.194, 0.615};
constexpr double StepsPerUnit = 0.2;  // s = t / (0.2 T)
constexpr double SunBehindWallZ = 2;  // the flare is drawn only while the eye is short of z = 2
constexpr double GlideSkyRow = 0.9, WalkSkyRow = 0.7;
constexpr double CloudRadius1 = 64, CloudRadius2 = 62;
constexpr double CutLead = 0.1;  // the cut's dissolve starts 0.1 s before T

GLUquadric* SceneQuadric = nullptr;

void PlaceCamera(double t);
void DrawColumns();
void DrawTerrace();
void DrawOverlays(double t);

}  // namespace

double SunVisibility = 1.0;
uint8_t CutCaptureArmed = 1;

void Setup() {
  SceneQuadric = gluNewQuadric();
  gluQuadricTexture(SceneQuadric, GL_TRUE);
  Grid01->Reshape(0, 0);  // undoes the meadow's scrolling
  BeginOutdoorFog();
}

void Render(double t) {
  const double T = TimeUnit;
  const double fadeStart = 3 * T - T / 8;
  if (t > fadeStart) {
    const double b = t - fadeStart, c = T / 8;
    Brightness = 1 - b / c;
    // GL refuses a negative density; a last frame beyond 3 T keeps the haze at 0.
    glFogf(GL_FOG_DENSITY, static_cast<GLfloat>(std::max(0.0, HazeDensity - HazeDensity * b / c)));
    glColor3d(Brightness, Brightness, Brightness);
  }

  PlaceCamera(t);
  const CullCameraRecord& cam = CullCamera;
  UpdateSunVisibility(cam.eyeX + SunAcross, cam.eyeZ + SunAhead);

  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);  // the sky covers every colour pixel
  glLoadIdentity();
  gluLookAt(cam.eyeX, cam.eyeY, cam.eyeZ, cam.eyeX + cam.directionX, cam.eyeY + cam.directionY,
            cam.eyeZ + cam.directionZ, 0, 1, 0);

  // The sky domes travel with the eye.
  const SkyLook sky{.brightness = Brightness, .firstRadius = CloudRadius1, .secondRadius = CloudRadius2,
                    .quadric = SceneQuadric};
  glPushMatrix();
  glTranslated(cam.eyeX, cam.eyeY, cam.eyeZ);
  DrawSky(t, t < T ? GlideSkyRow : WalkSkyRow, sky);
  glPopMatrix();

  DrawColumns();  // its stencil value 1 also clears the sky's marks where a column shows
  {
    const SkyCover cover;
    Marble02->Bind();
    BalconWalls00->Draw();
    DrawTerrace();
  }
  glPushMatrix();
  glTranslated(cam.eyeX, cam.eyeY, cam.eyeZ);
  DrawCloudsWhereSkyShows(t, sky);
  glPopMatrix();

  if (cam.eyeZ < SunBehindWallZ) {
    glPushMatrix();
    glTranslated(cam.eyeX, cam.eyeY, cam.eyeZ);
    DrawSunFlare(SunFlareLook{.test = SunFromEye, .point = SunFromEye, .gain = Brightness, .visibility = SunVisibility, .stencilMaskedDisc = true});
    glPopMatrix();
  }

  if (InMainRun) DrawOverlays(t);
}

void Teardown() {
  gluDeleteQuadric(SceneQuadric);
  SceneQuadric = nullptr;
  EndOutdoorFog();
  glColor3d(1, 1, 1);
}

void ResetFlags() {
  SunVisibility = 1.0;
  CutCaptureArmed = 1;
}

void UpdateSunVisibility(double ax, double az) {
  const double cx = CullCamera.eyeX, cz = CullCamera.eyeZ;
  const double vx = ax - cx, vz = az - cz;
  const double vv = vx * vx + vz * vz;
  for (int e = FirstSightPoint; e <= LastSightPoint; ++e) {
    const double qx = SightPointX, qz = e;
    // The point of the eye-to-target segment nearest to the test point, as a fraction f of it.
    const double f = ((qx - cx) * vx + (qz - cz) * vz) / vv;
    const double nx = cx + f * vx - qx, nz = cz + f * vz - qz;
    const double dist = std::sqrt(nx * nx + nz * nz);
    if (dist < SightRadius && 0 < f && f < 1) {
      SunVisibility = 10 * dist;  // linear to black at a direct hit
      return;
    }
    SunVisibility = 1;
  }
}

namespace {

// Glide diagonally down toward the avenue until T, then walk its axis.
void PlaceCamera(double t) {
  const double T = TimeUnit;
  if (t < T) {
    const double s = t / (StepsPerUnit * T);
    const Vec3 eye = GlideStart + GlideDirection * s;
    CullCamera = {eye.x, eye.y, eye.z, GlideDirection.x, GlideDirection.y, GlideDirection.z};
  } else {
    CullCamera = {0, WalkEyeY, (t - T) / (StepsPerUnit * T) + WalkStartZ, 0, 0, 1};
  }
}

// Every column pixel that passes the depth test marks the stencil with 1: the sun's disc is not
// drawn there.
void DrawColumns() {
  Marble01->Bind();
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  for (double x : {-ColumnRowX, ColumnRowX}) {
    for (int k = FirstColumn; k <= LastColumn; ++k) {
      glPushMatrix();
      glTranslated(x, 0, k + 0.5);
      Column01->DrawCulled(MeshNormals::Off, ConeTest::On);
      glPopMatrix();
    }
  }
  glPushMatrix();
  glTranslated(EndColumnX, 0, EndColumnZ);
  Column01->DrawCulled(MeshNormals::Off, ConeTest::On);
  glTranslated(EndColumnGap, 0, 0);
  Column01->DrawCulled(MeshNormals::Off, ConeTest::On);
  glPopMatrix();
  glDisable(GL_STENCIL_TEST);
}

// Grid01 as it was last reshaped (in Setup), stretched into the terrace, its grass repeating four
// times as often.
void DrawTerrace() {
  glPushMatrix();
  glTranslated(0, TerraceY, TerraceZ);
  glScaled(TerraceScaleXZ, TerraceScaleY, TerraceScaleXZ);
  Grass01->Bind();
  glMatrixMode(GL_TEXTURE);
  glScaled(GrassRepeat, GrassRepeat, 1);
  Grid01->Draw(MeshNormals::Off);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// The opening dissolve out of the meadow's frozen picture (the latch is still set from its last
// window, so nothing new is captured), then the cut's dissolve, which runs to the end of the scene.
void DrawOverlays(double t) {
  const double T = TimeUnit;
  if (t < T / 2) {
    DissolveFromFrozen(0, T / 2, t);
  } else if (t > T - CutLead) {
    CaptureOnceFresh(CutCaptureArmed);
    Crossfade(T - CutLead, 1.5 * T, t);
  } else {
    ResetCaptureLatch();
  }
}

}  // namespace

}  // namespace ColonnadeScene
