// The underground gate on the forge's data, frame by frame in-process: the camera path with its
// strict comparisons and the two cuts the dissolves hide, the look-around whose culling camera keeps
// the path's direction, the two lights and what the teardown gives back, the lamp rod that wears
// the texture bound before the frame, the gate, the sign added to the wall, and the closing trail.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <array>
#include <cmath>

#include "assets/catalogue.h"
#include "assets/mesh_strip.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/underground.h"
#include "tests/support/frame_mix.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr double kT = 9.125;         // TimeUnit of row 6
constexpr double kMontageT = 5.625;  // TimeUnit during the montage
constexpr int kRow = 6;
constexpr double kDegree = 0.017453292519943295;

// The model-view matrix gluLookAt(eye, target, (0, 1, 0)) makes.
std::array<GLdouble, 16> LookAtMatrix(double ex, double ey, double ez, double tx, double ty, double tz) {
  std::array<GLdouble, 16> m;
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(ex, ey, ez, tx, ty, tz, 0, 1, 0);
  glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
  glPopMatrix();
  return m;
}

class UndergroundTest : public ShowTest {};

// ---- Camera -------------------------------------------------------------------------------------

TEST_F(UndergroundTest, PathPiecesMeetTheirStrictAndNonStrictComparisons) {
  using UndergroundScene::PathY;
  using UndergroundScene::PathZ;
  TimeUnit = kT;
  const double run = 2.5 * kT;
  struct Case {
    double t, y, z;
    const char* what;
  } cases[] = {
      {0, 3, -4, "the walk in"},
      {5 - 1e-9, 3, 1 - 1e-9, "just before the first cut"},
      {5, 3, 17.25, "at 5: y keeps 3 (t > 5 is strict), z has cut (t < 5 is not)"},
      {9, 2, 18.25, "looking around, sinking"},
      {13 - 1e-9, 1, 19.25, "just before the second cut"},
      {13, 3, 12, "at 13: y is 3 again, z has cut"},
      {13 + 1e-9, -5, 12, "the run along the floor"},
      {run, -5, run - 1, "2.5 T: the acceleration starts, z continuous"},
      {3 * kT, -5, 0.5 * kT * (0.5 * kT + 1) + run - 1, "the end"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(PathY(c.t), c.y, 1e-8) << c.what;
    EXPECT_NEAR(PathZ(c.t), c.z, 1e-8) << c.what;
  }
  EXPECT_NEAR(PathZ(run - 1e-9), PathZ(run), 1e-8);
  EXPECT_NEAR(PathZ(3 * kT), 47.19, 0.01);
  // The eye reaches the end wall at about 23.87 s, under the gate risen by then about 1.4.
  double reach = 22;
  while (PathZ(reach) < UndergroundScene::EndWallZ) reach += 0.001;
  EXPECT_NEAR(reach, 23.87, 0.01);
  const double gateBottom = UndergroundScene::GateY - 1 + UndergroundScene::GateRisePerSecond * (reach - 2 * kT);
  EXPECT_NEAR(gateBottom - UndergroundScene::DoorwayBottom, 1.4, 0.01);
  EXPECT_GT(gateBottom, PathY(reach) + 0.3) << "the eye passes under the gate";
}

// Between the cuts the camera looks around and down while the culling camera keeps the path's
// forward difference; outside them it looks along the path.
TEST_F(UndergroundTest, LookAroundKeepsThePathDirectionInCullCamera) {
  using UndergroundScene::PathY;
  using UndergroundScene::PathZ;
  EnterRow(kRow);
  for (double t : {2.0, 5.5, 9.0, 12.5, 15.0, 25.0}) {
    SCOPED_TRACE("t " + std::to_string(t));
    Live(kRow, t);
    const double y = PathY(t), z = PathZ(t);
    EXPECT_EQ(CullCamera.eyeY, y);
    EXPECT_EQ(CullCamera.eyeZ, z);
    EXPECT_EQ(CullCamera.directionX, 0);
    EXPECT_EQ(CullCamera.directionY, PathY(t + 0.0001) - y);
    EXPECT_EQ(CullCamera.directionZ, PathZ(t + 0.0001) - z);
    const bool around = 5 < t && t < 13;
    const double a = (t - 3) / 2;
    const auto expected = around ? LookAtMatrix(0, y, z, std::cos(a), y - 1, z + std::sin(a))
                                 : LookAtMatrix(0, y, z, 0, y + CullCamera.directionY, z + CullCamera.directionZ);
    GLdouble actual[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, actual);  // the frame's last matrix is its look-at
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
  }
  LeaveRow(kRow);
}

// The jumps at 5 and 13 s are covered: each window freezes its first frame (just before the cut),
// shows it alone up to the cut and dissolves it into the new shot over three seconds.
TEST_F(UndergroundTest, CutsAt5And13AreCoveredByTheirDissolves) {
  struct Window {
    double lead, cut, end;
  } windows[] = {{4.9, 5, 8}, {12.9, 13, 16}};
  EnterRow(kRow);
  for (const Window& w : windows) {
    SCOPED_TRACE("cut at " + std::to_string(w.cut));
    // The lamp's rod is lit by the red light where the previous frame left it, so the live
    // pictures are drawn in the same order of times as the show's frames.
    enum { Before, First, Cut, Middle, Last, End, Count };
    const double times[Count] = {w.lead - 0.05, w.lead + 0.05, w.cut, (w.cut + w.end) / 2, w.end - 1e-6, w.end};
    Frame live[Count], shown[Count];
    for (int i = 0; i < Count; ++i) live[i] = Live(kRow, times[i]);
    ASSERT_GT(MaxColourDifference(live[First], live[Cut]), 50) << "the live view jumps";
    bool latched[Count];
    Frame frozen;
    for (int i = 0; i < Count; ++i) {
      shown[i] = Draw(kRow, times[i]);
      latched[i] = CaptureLatch;
      if (i == First) frozen = FrozenPicture();
    }
    EXPECT_FALSE(latched[Before]);
    EXPECT_TRUE(latched[First]);
    EXPECT_LE(MaxColourDifference(frozen, live[First]), 1);
    EXPECT_LE(MaxColourDifference(shown[First], live[First]), 1) << "before the cut the frozen frame shows alone";
    EXPECT_LE(MaxColourDifference(shown[Cut], live[First]), 1) << "at the cut still the old shot";
    EXPECT_LE(MixError(shown[Middle], live[First], live[Middle], 0.5), 2);
    EXPECT_LE(MaxColourDifference(shown[Last], live[Last]), 2);
    EXPECT_LE(MaxColourDifference(shown[End], live[End]), 1) << "the window is open at its end";
    EXPECT_FALSE(latched[End]);
  }
  LeaveRow(kRow);
}

// ---- Lights -------------------------------------------------------------------------------------

// Set-up: teal headlight, red lamp, both attenuated 0.01; teardown gives LightA its white back,
// turns LightB off and lighting off, and leaves LightA on.
TEST_F(UndergroundTest, LightsAreTealAndRedAndTheTeardownGivesBackTheWhiteLight) {
  const auto diffuse = [](GLenum light) {
    std::array<GLfloat, 4> c;
    glGetLightfv(light, GL_DIFFUSE, c.data());
    return c;
  };
  const auto quadratic = [](GLenum light) {
    GLfloat q = 0;
    glGetLightfv(light, GL_QUADRATIC_ATTENUATION, &q);
    return q;
  };
  EnterRow(kRow);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_EQ(diffuse(GL_LIGHT0), (std::array<GLfloat, 4>{0, 0.5f, 0.5f, 1}));
  EXPECT_EQ(diffuse(GL_LIGHT1), (std::array<GLfloat, 4>{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(quadratic(GL_LIGHT0), 0.01f);
  EXPECT_FLOAT_EQ(quadratic(GL_LIGHT1), 0.01f);
  GLfloat specular[4], shininess = 0;
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
  EXPECT_FLOAT_EQ(specular[0], DullSpecular[0]);
  EXPECT_FLOAT_EQ(shininess, 50);
  Draw(kRow, 10);
  LeaveRow(kRow);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
  EXPECT_EQ(diffuse(GL_LIGHT0), (std::array<GLfloat, 4>{1, 1, 1, 1}));
}

// The red light hangs on an arm of its own that swings the other way from the bulb and three times
// as far: in the world it stands at (−2 sin 60h°, −1.8 − 2 cos 60h°, 20), h = sin 2t.
TEST_F(UndergroundTest, RedLightSwingsOppositeTheBulbAndThreeTimesAsFar) {
  EnterRow(kRow);
  for (double t : {0.3, 1.1, 2.0, 16.0}) {
    Live(kRow, t);
    const double h = std::sin(2 * t);
    const double world[4] = {-2 * std::sin(60 * h * kDegree), -1.8 - 2 * std::cos(60 * h * kDegree), 20, 1};
    const auto m = LookAtMatrix(0, CullCamera.eyeY, CullCamera.eyeZ, 0, CullCamera.eyeY + CullCamera.directionY,
                                CullCamera.eyeZ + CullCamera.directionZ);
    GLfloat eye[4];
    glGetLightfv(GL_LIGHT1, GL_POSITION, eye);  // stored in eye coordinates
    for (int r = 0; r < 3; ++r) {
      double expected = 0;
      for (int c = 0; c < 4; ++c) expected += m[c * 4 + r] * world[c];
      EXPECT_NEAR(eye[r], expected, 1e-4) << "t " << t << ", row " << r;
    }
    // The bulb hangs at 2 sin 20h° across: on the other side whenever the lamp is off centre.
    EXPECT_LE(std::sin(20 * h * kDegree) * world[0], 0) << "t " << t;
  }
  LeaveRow(kRow);
}

// ---- What is drawn --------------------------------------------------------------------------------

// The rod comes before the frame binds any texture, so it wears what was bound last: the sign's
// picture from the previous frame.
TEST_F(UndergroundTest, LampRodWearsTheTextureBoundBeforeTheFrame) {
  const double t = 16.5;  // the run: the lamp hangs ahead, above the eye
  EnterRow(kRow);
  glBindTexture(GL_TEXTURE_2D, black->name);
  const Frame blackRod = Live(kRow, t);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), Logo->name) << "the frame ends with the sign's picture bound";
  const Frame afterAFrame = Live(kRow, t);
  EXPECT_GT(MaxColourDifference(blackRod, afterAFrame), 16);
  glBindTexture(GL_TEXTURE_2D, Logo->name);
  EXPECT_EQ(MaxColourDifference(Live(kRow, t), afterAFrame), 0);
  // Only the rod changes: the rest of the frame, everything below the bulb, is the same.
  int changedLow = 0;
  for (int y = 0; y < Height / 2; ++y)
    for (int x = 0; x < Width; ++x) {
      const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
      changedLow += blackRod[i] != afterAFrame[i] || blackRod[i + 1] != afterAFrame[i + 1];
    }
  EXPECT_EQ(changedLow, 0);
  LeaveRow(kRow);
}

// The sign adds its picture, weighted by itself, to the wall: nothing gets darker, the letters
// lighter.
TEST_F(UndergroundTest, SignIsAddedToTheWall) {
  const double t = 20;  // the run, the end wall ahead
  EnterRow(kRow);
  glBindTexture(GL_TEXTURE_2D, black->name);
  const Frame withSign = Live(kRow, t);
  Frame withoutSign;
  {
    ScopedSwap<Texture> noSign(Logo, black);
    glBindTexture(GL_TEXTURE_2D, black->name);
    withoutSign = Live(kRow, t);
  }
  int darker = 0, lighter = 0;
  for (size_t i = 0; i < withSign.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) {
      darker += withSign[i + c] + 1 < withoutSign[i + c];
      lighter += withSign[i + c] > withoutSign[i + c] + 8;
    }
  EXPECT_EQ(darker, 0);
  EXPECT_GT(lighter, 20);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLint source = 0, destination = 0;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  EXPECT_EQ(source, GL_SRC_COLOR);
  EXPECT_EQ(destination, GL_ONE);
  LeaveRow(kRow);
}

// Beyond the gate the passage runs on into the dark: from the run along the floor, what lies at
// its vanishing point (the middle of the picture) is the passage's floor, roof and walls, never a
// box of the clear colour where the doorway's stencil cut away an end wall. What is left is the
// speck where the far plane, 256 ahead, cuts the passage.
TEST_F(UndergroundTest, ThePassageBeyondTheGateRunsOnIntoTheDark) {
  EnterRow(kRow);
  for (const double t : {17.0, 19.0, 21.5, 23.5}) {
    SCOPED_TRACE(t);
    const Frame frame = Live(kRow, t);
    int clear = 0;
    for (int y = Height / 2 - 20; y < Height / 2 + 20; ++y)
      for (int x = Width / 2 - 40; x < Width / 2 + 40; ++x) {
        const uint8_t* p = &frame[(static_cast<size_t>(y) * Width + x) * 4];
        clear += p[0] == 0 && p[1] == 0 && p[2] == 0;
      }
    EXPECT_LT(clear, 24);
  }
  LeaveRow(kRow);
}

// The gate in its own frame: shut, its middle upright bar crosses the top cross bar at (0, 0.75);
// risen 0.25 a second without limit, after 8 s it stands 2 higher and the doorway is clear.
TEST_F(UndergroundTest, PortcullisRisesWithoutLimit) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, static_cast<double>(Width) / Height, 0.1, 256.0);
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_LIGHTING);  // the silhouette alone
  glColor3d(1, 1, 1);
  const auto litAt = [](double x, double y) {
    GLdouble m[16], p[16], wx, wy, wz;
    GLint v[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, v);
    gluProject(x, y, 0, m, p, v, &wx, &wy, &wz);
    const auto px = ReadPixel(static_cast<int>(wx), static_cast<int>(wy));
    return px[0] + px[1] + px[2] > 0;
  };
  struct Case {
    double s;
    bool shutCrossing, shutGap, risenCrossing;
  } cases[] = {{0, true, false, false}, {8, false, false, true}, {40, false, false, false}};
  for (const Case& c : cases) {
    ClearTo(0, 0, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    CullCamera = {0, 1, -6, 0, 0, 1};
    gluLookAt(0, 1, -6, 0, 1, 0, 0, 1, 0);
    UnderWalls00->Bind();
    glPushMatrix();
    UndergroundScene::DrawPortcullis(c.s);
    glPopMatrix();
    EXPECT_EQ(litAt(0, 0.75), c.shutCrossing) << "s " << c.s;
    EXPECT_EQ(litAt(0.125, 0.5), c.shutGap) << "s " << c.s;
    EXPECT_EQ(litAt(0, 2.75), c.risenCrossing) << "s " << c.s;
    GLfloat specular[4];
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    EXPECT_FLOAT_EQ(specular[0], DullSpecular[0]) << "the gate leaves the dull specular";
  }
}

// ---- Trail and fades ----------------------------------------------------------------------------

// From 2.5 T each frame is dimmed toward black and, from the second frame on, adds 0.8 × Brightness
// of the previous final frame, which it then freezes for the next.
TEST_F(UndergroundTest, TrailAddsNothingOnItsFirstFrameThenThePreviousFinalFrame) {
  const double run = 2.5 * kT, t1 = run + 0.05, t2 = run + 0.1;
  EnterRow(kRow);
  Draw(kRow, run - 0.05);
  EXPECT_EQ(UndergroundScene::TrailPrimed, 0);

  FreezeStaleRed();  // whatever ScreenCopyA holds, the first frame adds none of it
  const Frame first = Draw(kRow, t1);
  EXPECT_EQ(UndergroundScene::TrailPrimed, 1);
  EXPECT_EQ(MaxColourDifference(FrozenPicture(), first), 0) << "the finished frame is frozen";
  UndergroundScene::TrailPrimed = 0;
  ClearTo(0, 0, 0);
  CaptureScreen();
  EXPECT_EQ(MaxColourDifference(Draw(kRow, t1), first), 0);

  // The scene alone leaves ScreenCopyA bound and untouched; drawn twice, so that its rod is lit
  // as in the frame that follows.
  Live(kRow, t2);
  const Frame live2 = Live(kRow, t2);
  const Frame second = Draw(kRow, t2);
  const double b = 1 - (t2 - run) / (0.5 * kT);
  int worst = 0, added = 0;
  for (int y = 0; y < Height - 1; ++y)  // the flash's quad stops short of the last column and row
    for (int x = 0; x < Width - 1; ++x)
      for (int c = 0; c < 3; ++c) {
        const size_t i = (static_cast<size_t>(y) * Width + x) * 4 + c;
        const double expected = b * (live2[i] + 0.8 * b * first[i]);
        if (expected > 250) continue;
        worst = std::max(worst, static_cast<int>(std::lround(std::fabs(second[i] - expected))));
        added += second[i] > b * live2[i] + 8;
      }
  EXPECT_LE(worst, 3);
  EXPECT_GT(added, Width * Height / 4);
  EXPECT_EQ(Brightness, 1.0);
  LeaveRow(kRow);
}

TEST_F(UndergroundTest, FadesInFromBlackAndOutToBlack) {
  EnterRow(kRow);
  EXPECT_LE(BrightestLevel(Draw(kRow, 0)), 1);
  EXPECT_EQ(Brightness, 1.0);
  const double early = MeanLevel(Draw(kRow, 0.125 * kT)), later = MeanLevel(Draw(kRow, 0.25 * kT));
  EXPECT_LT(early, 0.7 * later);
  EXPECT_LE(BrightestLevel(Draw(kRow, 3 * kT)), 1);
  EXPECT_EQ(Brightness, 1.0);
  LeaveRow(kRow);
}

// ---- Montage ------------------------------------------------------------------------------------

// The replay (t from T = 5.625 s) is the look-around, with no overlay of its own (that it draws
// only inside its tile: tests/data/montage_tiles_test.cpp).
TEST_F(UndergroundTest, MontageReplayLooksAround) {
  const int k = 9 - kRow;
  EnterMontageTile(k);
  const double l = 1.25;
  DrawTile(k, l);
  EXPECT_DOUBLE_EQ(TimeUnit, kMontageT);
  EXPECT_GT(kMontageT + l, UndergroundScene::LookAroundStart);
  EXPECT_EQ(UndergroundScene::TrailPrimed, 0);
  EXPECT_EQ(Brightness, 1.0);
  LeaveMontageTile(k);
}

}  // namespace
