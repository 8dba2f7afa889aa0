// Scene 3, the entrance: the show's first interior and its opening captions. A pair of studded
// doors swings open onto a long stone gallery lit by a lamp that travels with the eye; the walk
// passes framed pictures and pairs of columns to a second pair of doors, which open onto a short
// flight of stairs with balusters and handrails; the camera climbs toward a third pair of doors
// high in the end wall, which open as it arrives. The view sways gently with a matching roll.
// Eight captions appear one after another over the walk. The scene fades in from black through a
// shrinking glow and ends dimming to half brightness through a growing glow.
#include "scenes/entrance.h"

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
#include "scenes/door_studs.h"
#include "scenes/scenes.h"

namespace EntranceScene {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr float LampAttenuation = 0.01f;
// Times in plain seconds (the same in every run of the main timeline).
constexpr double WalkEaseEnd = 4;        // the walk's gentle start: Z = t³/192 − 25 until here
constexpr double WalkEaseFactor = 0.005208333333333333;  // 1/192
constexpr double WalkSpeed = 0.5;
constexpr double WalkJoin = 1.6666666666666667;          // 5/3: Z continuous at 4 s
constexpr double ClimbStart = 50, ClimbEnd = 58;
constexpr double ClimbRate = 4;          // seconds per unit of height
constexpr double FarEndTime = 41;        // the lower doors open and the stairs appear
constexpr double UpperDoorsTime = 57;    // the upper doors start to open
constexpr double DoorDegreesPerSecond = 20;
// The gaze sways 0.25 across and rolls 0.125, with one phase, grown in during the first T.
constexpr double GazeSway = 0.25, GazeDip = 0.125, Roll = 0.125;
// Door studs: two columns of 16 at x = 0.05 and 0.95 of the leaf, an eighth of a unit apart.
constexpr double SpriteLayers = 8;

void DrawGalleryShell();
void DrawDoorwayWalls();
void DrawPictures(double eyeZ);
void DrawGalleryColumns(double eyeZ);
void DrawFarEnd(double t, double eyeZ);
void DrawCaptions(double t);
void DrawEndFade(double t);
void DrawFadeIn(double t);
void DrawEntranceDoors(double s);
void DrawPicture(const Texture* texture);

}  // namespace

double EntranceHeight(double t) {
  if (t < ClimbStart) return 1;
  if (t < ClimbEnd) return 1 + (t - ClimbStart) / ClimbRate;
  return 3;
}

double EyeZ(double t) {
  if (t < WalkEaseEnd) return t * t * t * WalkEaseFactor + WalkStartZ;
  return WalkSpeed * t - WalkJoin + WalkStartZ;
}

void Setup() { BeginLitScene(LampAttenuation, DullSpecular); }

void Render(double t) {
  const double T = TimeUnit;
  const double m = t < T ? (t / T) * (t / T) : 1;
  const double phase = Pi * t / T;
  const double ex = 0, ey = EntranceHeight(t), ez = EyeZ(t);
  const double dx = GazeSway * m * std::sin(phase), dy = GazeDip * std::cos(phase), dz = 1;
  CullCamera = {ex, ey, ez, dx, dy, dz};
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(ex, ey, ez, ex + dx, ey + dy, ez + dz, Roll * m * std::sin(phase), 1, 0);

  LightA->setPosition(static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez));
  SetFrontSpecular(DullSpecular);

  DrawDoorwayWalls();
  DrawGalleryShell();

  Ground00->Bind();
  glPushMatrix();
  glTranslated(0, UpperDoorwayBottom, UpperWallZ);
  DrawEntranceDoors(t > UpperDoorsTime ? t - UpperDoorsTime : 0);
  glPopMatrix();

  DrawPictures(ez);
  DrawGalleryColumns(ez);
  DrawFarEnd(t, ez);

  if (t < T) {
    glTranslated(0, 0, EntranceDoorZ);  // no push: nothing later needs the matrix
    DrawEntranceDoors(t);
  }

  DrawCaptions(t);
  // The main-run flag is read again before the second overlay.
  if (InMainRun) DrawEndFade(t);
  if (InMainRun) DrawFadeIn(t);
}

void ResetFlags() {}

namespace {

// A doorway's quad (x from −1 to 1, `height` up from `bottom`) in the plane z that writes
// `value` into the stencil and nothing else.
void MarkDoorway(int value, double bottom, double z) {
  glStencilFunc(GL_NEVER, value, ~0u);
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
  glBegin(GL_QUADS);
  glVertex3d(-DoorwayHalfWidth, bottom, z);
  glVertex3d(DoorwayHalfWidth, bottom, z);
  glVertex3d(DoorwayHalfWidth, bottom + DoorwayHeight, z);
  glVertex3d(-DoorwayHalfWidth, bottom + DoorwayHeight, z);
  glEnd();
}

// A wall quad in the plane z through four (x, y) corners, texture coordinates equal to x and y.
void WallQuad(const double (&corners)[4][2], double z) {
  glBegin(GL_QUADS);
  for (const auto& [x, y] : corners) {
    glTexCoord2d(x, y);
    glVertex3d(x, y, z);
  }
  glEnd();
}

// The two walls with doorways: each doorway first writes only stencil, then its wall is drawn
// where the stencil differs from that doorway's value, so the doorway stays open.
void DrawDoorwayWalls() {
  static constexpr double UpperWall[4][2] = {{UpperWallHalfWidth, UpperWallTop},
                                             {-UpperWallHalfWidth, UpperWallTop},
                                             {-UpperWallHalfWidth, UpperWallFoot},
                                             {UpperWallHalfWidth, UpperWallFoot}};
  static constexpr double LowerWall[4][2] = {{-LowerWallHalfWidth, LowerWallHeight},
                                             {LowerWallHalfWidth, LowerWallHeight},
                                             {LowerWallHalfWidth, 0},
                                             {-LowerWallHalfWidth, 0}};
  Stone01->Bind();
  glEnable(GL_STENCIL_TEST);
  MarkDoorway(1, UpperDoorwayBottom, UpperWallZ);
  glStencilFunc(GL_NOTEQUAL, 1, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glNormal3d(0, 0, -1);
  WallQuad(UpperWall, UpperWallZ);
  MarkDoorway(2, 0, LowerWallZ);
  glStencilFunc(GL_NOTEQUAL, 2, ~0u);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  WallQuad(LowerWall, LowerWallZ);  // the normal is still (0, 0, −1)
  glDisable(GL_STENCIL_TEST);
}

// Floor, roof and front walls in flagstones (the roof's turned a quarter), side walls in ashlar.
void DrawGalleryShell() {
  Stone00->Bind();
  glNormal3d(0, 1, 0);
  EntryFlor00->Draw();
  glNormal3d(0, -1, 0);
  glMatrixMode(GL_TEXTURE);
  glRotated(90, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  EntryRoof00->Draw();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glNormal3d(0, 0, -1);
  EntryFWalls00->Draw();
  Stone01->Bind();
  glNormal3d(1, 0, 0);
  EntryLWalls00->Draw();
  glNormal3d(-1, 0, 0);
  EntryRWalls00->Draw();
}

// One wall's three pictures, turned by `degrees` about +y to face the axis, each dropped once the
// eye is 2 units past it.
void DrawPictureRow(double x, double degrees, const Texture* const (&pictures)[PictureCount], double eyeZ) {
  for (int i = 0; i < PictureCount; ++i) {
    const double z = FirstPictureZ + PictureSpacing * i;
    if (!(z + PictureKeptBehind > eyeZ)) continue;
    glPushMatrix();
    glTranslated(x, PictureY, z);
    glRotated(degrees, 0, 1, 0);
    glScaled(PictureScaleX, PictureScaleY, PictureScaleZ);
    DrawPicture(pictures[i]);
    glPopMatrix();
  }
}

void DrawPictures(double eyeZ) {
  const Texture* const right[PictureCount] = {TexturePicture00, Picture01, Picture02};
  const Texture* const left[PictureCount] = {Picture03, Picture04, Picture05};
  DrawPictureRow(PictureX, 90, right, eyeZ);
  DrawPictureRow(-PictureX, -90, left, eyeZ);
}

// Column pairs in boards (the texture turned a quarter and shifted half a repeat), bright
// specular, each pair dropped as soon as the eye reaches it.
void DrawGalleryColumns(double eyeZ) {
  Ground00->Bind();
  SetFrontSpecular(BrightSpecular);
  glMatrixMode(GL_TEXTURE);
  glTranslated(0, 0.5, 0);
  glRotated(90, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  for (double x : {GalleryColumnX, -GalleryColumnX}) {
    for (int i = 0; i < GalleryColumnCount; ++i) {
      const double z = FirstGalleryColumnZ + GalleryColumnSpacing * i;
      if (!(z > eyeZ)) continue;
      glPushMatrix();
      glTranslated(x, GalleryColumnY, z);
      glScaled(GalleryColumnScale, GalleryColumnScale, GalleryColumnScale);
      Column01->DrawCulled(MeshNormals::On, ConeTest::On);
      glPopMatrix();
    }
  }
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  SetFrontSpecular(DullSpecular);
}

// After 41 s: the lower doors open (until the eye has passed them), the tall columns, the stairs
// with balusters and handrails. Before: only the lower doors, closed.
void DrawFarEnd(double t, double eyeZ) {
  if (t > FarEndTime) {
    if (eyeZ < 0) {
      glPushMatrix();
      glTranslated(0, 0, LowerWallZ);
      DrawEntranceDoors(t - FarEndTime);
      glPopMatrix();
    }
    glMatrixMode(GL_TEXTURE);
    glRotated(90, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    Ground00->Bind();
    SetFrontSpecular(BrightSpecular);

    glPushMatrix();
    glTranslated(TallColumnX, TallColumnY, TallColumnZ);
    glScaled(TallColumnScaleXZ, TallColumnScaleY, TallColumnScaleXZ);
    Column00->DrawCulled(MeshNormals::On, ConeTest::On);
    glTranslated(TallColumnStep, 0, 0);
    Column00->DrawCulled(MeshNormals::On, ConeTest::On);
    glPopMatrix();

    SetFrontSpecular(DullSpecular);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    glNormal3d(0, 1, 0);
    EntryDStairs00->Draw();
    glNormal3d(0, 0, -1);
    EntryFStairs00->Draw();

    for (int r = 0; r <= LastBalusterStep; r += BalusterStepGap) {
      glPushMatrix();
      glTranslated(-BalusterX, BalusterY(r), BalusterZ(r));
      Cylinder00->Draw();
      glTranslated(2 * BalusterX, 0, 0);
      Cylinder00->Draw();
      glPopMatrix();
    }

    glPushMatrix();
    glRotated(StairSlopeDegrees, 1, 0, 0);
    glTranslated(RailX, RailY, RailZ);
    Cylinder01->Draw();
    glTranslated(-2 * RailX, 0, 0);
    Cylinder01->Draw();
  } else {
    glPushMatrix();
    glTranslated(0, 0, LowerWallZ);
    DrawEntranceDoors(0);
  }
  glPopMatrix();  // the handrails' or the closed doors' push
}

// One caption at a time through the sprite stack, in windows open at both ends.
void DrawCaptions(double t) {
  const double T = TimeUnit;
  struct Caption {
    double from, to;  // in units of T
    Texture* texture;
    double x, y, scale;
  };
  const Caption captions[] = {
      {1, 1.5, IString00, 1, 1, 1}, {1.5, 2, IString01, 1, 1, 1}, {2, 3, IString02, 1, 1, 1},
      {3, 3.5, IString03, 1, 1, 1}, {3.5, 4, IString04, 1, 1, 1}, {4, 4.5, IString05, 1, 1, 1},
      {4.5, 5, IString06, 1, 1, 1}, {5, 6, IString07, 0, 0, 2},
  };
  for (const Caption& c : captions) {
    if (c.from * T < t && t < c.to * T) {
      DrawSpriteStack(c.x, c.y, c.scale, t, SpriteLayers, c.texture);
      return;
    }
  }
}

// Over the last quarter unit the picture blurs outward and dims to half brightness; before it,
// Brightness is held at 1.
void DrawEndFade(double t) {
  const double T = TimeUnit;
  const double fadeStart = 8 * T - T / 4;
  if (t > fadeStart) {
    const double w = t - fadeStart;
    Brightness = 1 - 2 * w / T;
    Glow(8, w * w * FadeGlowRadius);
  } else {
    Brightness = 1;
  }
}

// Out of black over the first quarter unit, through a glow whose radius is negative (the three
// copies sit opposite the usual points) and shrinks to 0.
void DrawFadeIn(double t) {
  const double T = TimeUnit;
  if (t < T / 4) {
    FadeGlow(4 * t / T, 3, (t - T / 4) * FadeGlowRadius);
  }
}

// One face of a leaf: the 1 × 2 quad at depth z, its normal along z.
void DoorFace(double z, double normalZ) {
  glBegin(GL_QUADS);
  glNormal3d(0, 0, normalZ);
  glTexCoord2d(0, 0);
  glVertex3d(0, 0, z);
  glTexCoord2d(1, 0);
  glVertex3d(1, 0, z);
  glTexCoord2d(1, 1);
  glVertex3d(1, 2, z);
  glTexCoord2d(0, 1);
  glVertex3d(0, 2, z);
  glEnd();
}

// A door pair in the current frame, whose origin is the middle of the doorway's bottom edge, each
// leaf opened by 20 s degrees (no limit). The specular goes back to dull inside the loop, so the
// first leaf is bright and the second dull.
void DrawEntranceDoors(double s) {
  Ground00->Bind();
  SetFrontSpecular(BrightSpecular);
  for (int i = 0; i < 2; ++i) {
    glPushMatrix();
    if (i == 1) glScaled(-1, 1, 1);  // mirrored about the doorway's centre line
    glTranslated(-DoorwayHalfWidth, 0, 0);  // the hinge
    glRotated(DoorDegreesPerSecond * s, 0, 1, 0);

    DoorFace(0, -1);              // front
    DoorFace(DoorThickness, 1);   // back

    glBegin(GL_QUAD_STRIP);
    glNormal3d(1, 0, 0);
    glTexCoord2d(0, 0);
    glVertex3d(0, 0, 0);
    glTexCoord2d(0, 1);
    glVertex3d(0, 0, DoorThickness);
    glTexCoord2d(1, 0);
    glVertex3d(1, 0, 0);
    glTexCoord2d(1, 1);
    glVertex3d(1, 0, DoorThickness);
    glTexCoord2d(0, 0);
    glVertex3d(1, 2, 0);
    glTexCoord2d(0, 1);
    glVertex3d(1, 2, DoorThickness);
    glTexCoord2d(1, 0);
    glVertex3d(0, 2, 0);
    glTexCoord2d(1, 1);
    glVertex3d(0, 2, DoorThickness);
    glEnd();

    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    DrawDoorStuds();
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
    SetFrontSpecular(DullSpecular);
  }
}

// A framed picture in the current frame: the gilded frame, then the picture on the quad ±1, which
// faces −z and reads the right way round from that side.
void DrawPicture(const Texture* texture) {
  glNormal3d(0, 0, -1);
  Frame00->Bind();
  MeshPicture00->Draw();
  texture->Bind();
  glBegin(GL_QUADS);
  glTexCoord2d(0, 0);
  glVertex3d(1, -1, 0);
  glTexCoord2d(1, 0);
  glVertex3d(-1, -1, 0);
  glTexCoord2d(1, 1);
  glVertex3d(-1, 1, 0);
  glTexCoord2d(0, 1);
  glVertex3d(1, 1, 0);
  glEnd();
}

}  // namespace

}  // namespace EntranceScene

// Shared by scenes 3 and 4: lighting off, Brightness back to 1.
void GalleryTeardown() {
  glDisable(GL_LIGHTING);
  Brightness = 1.0;
}
