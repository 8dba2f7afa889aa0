// The open-air sky: a gradient behind everything and two cloud domes drifting apart; the sun as
// screen sprites with a spinning halo and a chain of flare discs toward the mirror point.
#include "scenes/sky.h"

#include <algorithm>
#include <cmath>

#include "assets/catalogue.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/settings.h"
#include "base/speed_switches.h"

namespace {

constexpr double QuarterPi = 0.7853981633974483;      // π/4: the flare's 45° limit
constexpr double FourOverPi = 1.2732395447351628;     // 4/π: θ → k, 1 at 45°
constexpr double HaloDegreesPerRadian = 114.59155902616465;  // 360/π: the halo turns by 2θ
// Cloud drift in texture units per second: two layers moving apart at different speeds.
constexpr double FirstDriftS = 0.011764705882352941;   // 1/85
constexpr double FirstDriftT = 0.008064516129032258;   // 1/124
constexpr double SecondDriftS = 0.009615384615384616;  // 1/104
constexpr double SecondDriftT = 0.010638297872340425;  // 1/94
constexpr int CloudSlices = 16;
constexpr int CloudStacks = 8;
constexpr int LargeDiscCount = 9;  // i = 0 … 8; the small discs sit halfway between, i = 0.5 … 7.5

// One screen quad over the whole texture, corners truncated toward zero to whole pixels.
void DrawPixelQuad(double left, double bottom, double right, double top) {
  glBegin(GL_QUADS);
  glTexCoord2d(0, 0);
  glVertex2i(static_cast<int>(left), static_cast<int>(bottom));
  glTexCoord2d(1, 0);
  glVertex2i(static_cast<int>(right), static_cast<int>(bottom));
  glTexCoord2d(1, 1);
  glVertex2i(static_cast<int>(right), static_cast<int>(top));
  glTexCoord2d(0, 1);
  glVertex2i(static_cast<int>(left), static_cast<int>(top));
  glEnd();
}

// A quad with no area across the corners (left, bottom) and (right, top) of DrawPixelQuad's: it
// fills no pixel, and the vertices still reach as far in x and y as the whole quad's would.
void DrawZeroAreaQuad(double left, double bottom, double right, double top) {
  glBegin(GL_QUADS);
  for (int k = 0; k < 2; ++k) {
    glTexCoord2d(0, 0);
    glVertex2i(static_cast<int>(left), static_cast<int>(bottom));
    glTexCoord2d(1, 1);
    glVertex2i(static_cast<int>(right), static_cast<int>(top));
  }
  glEnd();
}

void DrawGradient(double h, double b) {
  glDisable(GL_FOG);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, 1, 0, 1, -1, 1);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  // With the depth test off this writes colour only and covers the whole viewport, so a scene need
  // not clear the colour first (the colonnade does not).
  glBegin(GL_QUAD_STRIP);
  glColor3d(b, b, b);
  glVertex2d(0, 0);
  glVertex2d(1, 0);
  glColor3d(0.6 * b, 0.6 * b, b);
  glVertex2d(0, h);
  glVertex2d(1, h);
  glColor3d(0.3 * b, 0.3 * b, b);
  glVertex2d(0, 1);
  glVertex2d(1, 1);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// Two cloud domes around the frame's origin, added with the source squared (GL_SRC_COLOR, GL_ONE)
// and drawn with depth, so later geometry hides them. `onlyWhereMarked`: each dome only where its
// stencil mark is left (the depth test is then off, as the marks already hold its outcome).
void DrawCloudDomes(double t, const SkyLook& look, bool onlyWhereMarked) {
  glColor3d(look.brightness, look.brightness, look.brightness);
  glPushMatrix();
  glRotated(90, 1, 0, 0);  // the spheres' poles to the vertical
  Clouds01->Bind();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glMatrixMode(GL_TEXTURE);
  glTranslated(t * FirstDriftS, t * FirstDriftT, 0);
  glScaled(4, 6, 4);
  if (onlyWhereMarked) glStencilFunc(GL_EQUAL, FarDomeBit, FarDomeBit);
  gluSphere(look.quadric, look.firstRadius, CloudSlices, CloudStacks);
  glLoadIdentity();
  glTranslated(0.5 - t * SecondDriftS, 0.7 + t * SecondDriftT, 0);
  glScaled(4, 6, 4);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  if (onlyWhereMarked) glStencilFunc(GL_EQUAL, NearDomeBit, NearDomeBit);
  gluSphere(look.quadric, look.secondRadius, CloudSlices, CloudStacks);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_BLEND);
  glPopMatrix();
}

// The domes' depth as DrawCloudDomes leaves it, each dome marking the stencil where it passed the
// depth test, no colour; the colour, texture and blend function as DrawCloudDomes leaves them.
void MarkCloudDomes(const SkyLook& look) {
  glColor3d(look.brightness, look.brightness, look.brightness);
  Clouds01->Bind();
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glPushMatrix();
  glRotated(90, 1, 0, 0);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ENABLE_BIT);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_STENCIL_TEST);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glStencilMask(FarDomeBit);
  glStencilFunc(GL_ALWAYS, FarDomeBit, ~0u);
  gluSphere(look.quadric, look.firstRadius, CloudSlices, CloudStacks);
  glStencilMask(NearDomeBit);
  glStencilFunc(GL_ALWAYS, NearDomeBit, ~0u);
  gluSphere(look.quadric, look.secondRadius, CloudSlices, CloudStacks);
  glPopAttrib();
  glPopMatrix();
}

}  // namespace

SkyCover::SkyCover() {
  glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_ENABLE_BIT);
  if (!SpeedSwitch.cloudsOnlyWhereSkyShows) return;
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glStencilMask(FarDomeBit | NearDomeBit);
}

SkyCover::~SkyCover() { glPopAttrib(); }

void DrawSky(double t, double h, const SkyLook& look) {
  DrawGradient(h, look.brightness);
  if (SpeedSwitch.cloudsOnlyWhereSkyShows) MarkCloudDomes(look);
  else DrawCloudDomes(t, look, false);
  glEnable(GL_FOG);
}

void DrawCloudsWhereSkyShows(double t, const SkyLook& look) {
  if (!SpeedSwitch.cloudsOnlyWhereSkyShows) return;
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_FOG);  // as DrawGradient left it for the domes
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_STENCIL_TEST);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  DrawCloudDomes(t, look, true);
  glPopAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  glColor4fv(colour);
}

double SunAngle(double x, double y, double z) {
  const CullCameraRecord& c = CullCamera;
  const double dot = c.directionX * x + c.directionY * y + c.directionZ * z;
  const double lengthD = std::sqrt(c.directionX * c.directionX + c.directionY * c.directionY +
                                   c.directionZ * c.directionZ);
  const double lengthS = std::sqrt(x * x + y * y + z * z);
  // Looking exactly at the sun the rounded cosine can come out a hair above 1; acos would then
  // give NaN and poison every colour of the flare.
  return std::acos(std::clamp(dot / (lengthD * lengthS), -1.0, 1.0));
}

void DrawSunFlare(const SunFlareLook& look) {
  const double theta = SunAngle(look.test.x, look.test.y, look.test.z);
  if (theta > QuarterPi) return;
  const double k = theta * FourOverPi;  // 0 looking straight at the sun, 1 at 45°
  const double a = (1 - k * k) * look.gain;
  const double grey = look.visibility * a;

  // Where the sun lands on the screen, and the step to its mirror image through the centre.
  const double w = ScreenWidth, h = ScreenHeight;
  GLdouble modelView[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  const GLint viewport[4] = {0, 0, static_cast<GLint>(w), static_cast<GLint>(h)};
  GLdouble wx, wy, wz;
  gluProject(look.point.x, look.point.y, look.point.z, modelView, projection, viewport, &wx, &wy, &wz);
  const double mx = w - 2 * wx;
  const double my = h - 2 * wy;

  // Sprites at eye depth 0, where the fog factor is 1: the haze leaves them alone with fog on.
  glLoadIdentity();
  glPushAttrib(GL_ENABLE_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_DEPTH_TEST);

  // The disc; in the colonnade only where no column marked the stencil.
  Sun00->Bind();
  if (look.stencilMaskedDisc) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NOTEQUAL, 1, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColor3d(grey, grey, grey);
  }
  const double s = w * 0.0625;
  DrawPixelQuad(wx - s, wy - s, wx + s, wy + s);
  if (look.stencilMaskedDisc) glDisable(GL_STENCIL_TEST);

  // The halo: 8 times the disc looking straight at the sun, smaller and turned as the view swings.
  glPushMatrix();
  glTranslated(wx, wy, 0);
  glColor3d(grey, grey, grey);
  const double haloScale = 8 / (1 + theta * theta * theta);
  glScaled(haloScale, haloScale, haloScale);
  Sun01->Bind();
  glRotated(theta * HaloDegreesPerRadian, 0, 0, 1);
  const int n = static_cast<int>(w / 16);
  DrawPixelQuad(-n, -n, n, n);
  glPopMatrix();

  // The discs march from the sun toward its mirror point, darker along the chain (the last, at
  // i = 8, is black), their sizes jumping with sin²(i).
  Sun02->Bind();
  auto drawDisc = [&](double i, double radiusFactor) {
    const double c = (1 - 0.1 * (i + 2)) * look.visibility * a;
    glColor3d(c, c, c);
    const double px = wx + i * mx / 9;
    const double py = wy + i * my / 9;
    const double sine = std::sin(i);
    const double r = (16 + 32 * i * sine * sine) * radiusFactor;
    if (c == 0 && SpeedSwitch.blackDiscsWithoutArea) DrawZeroAreaQuad(px - r, py - r, px + r, py + r);
    else DrawPixelQuad(px - r, py - r, px + r, py + r);
  };
  for (int i = 0; i < LargeDiscCount; ++i) drawDisc(i, 1.0);
  for (int i = 0; i < LargeDiscCount - 1; ++i) drawDisc(i + 0.5, 0.25);

  glPopMatrix();
  glPopAttrib();
  glMatrixMode(GL_MODELVIEW);
  glColor3d(look.gain, look.gain, look.gain);
}
