// The stair hall on the forge's data, frame by frame in-process: the camera's three phases and the
// cut between them, the beat's dissolve on every T that hides that cut, the fade-in's glow sharing
// the dissolve's frozen picture, the fade-out, the one door that opens and the doorway the camera
// leaves through, and the montage tile.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cmath>

#include "assets/catalogue.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "scenes/stair_hall.h"
#include "tests/support/frame_mix.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr double kT = 9.125;         // TimeUnit of row 5
constexpr int kRow = 5;

// Pure black pixels inside the window rectangle that the doorway (x ∈ [−1, 1], y ∈ [2, 4] at
// z = 8) covers from the camera the last frame set: what is seen through an open door.
int BlackInDoorway() {
  const Frame frame = ReadFrame(ShowTest::Width, ShowTest::Height);
  GLdouble modelView[16], projection[16];
  const CullCameraRecord& c = CullCamera;
  glMatrixMode(GL_PROJECTION);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(c.eyeX, c.eyeY, c.eyeZ, c.eyeX + c.directionX, c.eyeY + c.directionY, c.eyeZ + c.directionZ, 0, 1, 0);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glPopMatrix();
  const GLint viewport[4] = {0, 0, ShowTest::Width, ShowTest::Height};
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (double x : {-1.0, 1.0})
    for (double y : {2.0, 4.0}) {
      double wx, wy, wz;
      gluProject(x, y, StairHallScene::FrontWallZ, modelView, projection, viewport, &wx, &wy, &wz);
      x0 = std::min(x0, wx), x1 = std::max(x1, wx), y0 = std::min(y0, wy), y1 = std::max(y1, wy);
    }
  int black = 0;
  for (int y = std::max(0, int(y0) + 1); y < std::min(ShowTest::Height, int(y1)); ++y)
    for (int x = std::max(0, int(x0) + 1); x < std::min(ShowTest::Width, int(x1)); ++x) {
      const uint8_t* p = &frame[(static_cast<size_t>(y) * ShowTest::Width + x) * 4];
      if (p[0] == 0 && p[1] == 0 && p[2] == 0) ++black;
    }
  return black;
}

class StairHallTest : public ShowTest {};

// ---- Camera -------------------------------------------------------------------------------------

TEST_F(StairHallTest, CameraWandersThenCutsToTheApproachAndWalksThroughTheDoor) {
  using StairHallScene::CameraAt;
  TimeUnit = kT;
  struct Case {
    double t;
    double x, y, z;     // eye
    double dx, dz;      // direction, x and z (y is a small sway)
    double tolerance;
  } cases[] = {
      {0, 0, 2.5, 6, 0, 2 - 6, 1e-12},
      {2.01 * kT - 1e-9, -5.95, 2.26, -5.81, NAN, NAN, 0.01},  // the last wandering frame
      {2.01 * kT, 0.05, 3, -7.91, 0.494, 1, 0.01},             // the first of the approach
      {2 * kT + 8, 2, 3, 0, 0, 1, 1e-12},                       // the parabola's vertex
      {2 * kT + 13, 2 - 25.0 / 32, 3, 5, -5.0 / 16, 1, 1e-12},  // the swing starts after this
      {2 * kT + 16 - 1e-9, 0, 3, 8, 0, 1, 1e-6},                // gaze straight ahead at the door plane
      {2 * kT + 16, 0, 3, 8, 0, 1, 1e-12},
      {4 * kT, 0, 3, 2 * kT - 8, 0, 1, 1e-12},
  };
  for (const Case& c : cases) {
    const CullCameraRecord cam = CameraAt(c.t);
    EXPECT_NEAR(cam.eyeX, c.x, c.tolerance) << "t " << c.t;
    EXPECT_NEAR(cam.eyeY, c.y, c.tolerance) << "t " << c.t;
    EXPECT_NEAR(cam.eyeZ, c.z, c.tolerance) << "t " << c.t;
    if (!std::isnan(c.dx)) {
      EXPECT_NEAR(cam.directionX, c.dx, c.tolerance) << "t " << c.t;
      EXPECT_NEAR(cam.directionZ, c.dz, c.tolerance) << "t " << c.t;
    }
  }
  // While wandering, the camera looks at (2 sin 0.2t, 1.5 + 0.75 sin t, 2 cos(t/6)).
  for (double t : {1.0, 7.5, 18.0}) {
    const CullCameraRecord cam = CameraAt(t);
    EXPECT_NEAR(cam.eyeX + cam.directionX, 2 * std::sin(0.2 * t), 1e-12);
    EXPECT_NEAR(cam.eyeY + cam.directionY, 1.5 + 0.75 * std::sin(t), 1e-12);
    EXPECT_NEAR(cam.eyeZ + cam.directionZ, 2 * std::cos(t / 6), 1e-12);
  }
  // The gaze follows the parabola's tangent until 2 T + 13, then swings back without a jump.
  EXPECT_NEAR(CameraAt(2 * kT + 13 + 1e-9).directionX, CameraAt(2 * kT + 13).directionX, 1e-8);
  EXPECT_NEAR(CameraAt(2 * kT + 14.5).directionX, 1.5 * 1.5 / 18 - 6.5 / 16, 1e-12);
  EXPECT_EQ(CameraAt(2 * kT + 16).directionY, 0.125 * std::sin((2 * kT + 16) / 2));
}

// ---- The beat's dissolve ------------------------------------------------------------------------

// On every beat (0 < r < T/2) the first frame is frozen and dissolves into the live view; at r = 0
// and from r = T/2 on the live picture shows and the latch lets go.
TEST_F(StairHallTest, EveryBeatFreezesAndDissolvesBackIntoTheLiveView) {
  EnterRow(kRow);
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE("beat " + std::to_string(n));
    const double beat = n * kT;
    const Frame liveStart = Live(kRow, beat), liveFirst = Live(kRow, beat + 0.02);
    const Frame liveMiddle = Live(kRow, beat + kT / 4), liveEnd = Live(kRow, beat + kT / 2);

    EXPECT_LE(MaxColourDifference(Draw(kRow, beat), liveStart), 1) << "r = 0 is no beat";
    EXPECT_FALSE(CaptureLatch);
    const Frame first = Draw(kRow, beat + 0.02);
    EXPECT_TRUE(CaptureLatch);
    EXPECT_LE(MaxColourDifference(FrozenPicture(), liveFirst), 1);
    EXPECT_LE(MaxColourDifference(first, liveFirst), 2);
    const Frame middle = Draw(kRow, beat + kT / 4);
    EXPECT_LE(MixError(middle, liveFirst, liveMiddle, 0.5), 2);
    EXPECT_GT(MaxColourDifference(middle, liveMiddle), 16) << "the frozen frame must still show";
    EXPECT_LE(MaxColourDifference(Draw(kRow, beat + kT / 2), liveEnd), 1) << "r = T/2 ends the dissolve";
    EXPECT_FALSE(CaptureLatch);
  }
  LeaveRow(kRow);
}

// The jump from the wander to the approach comes 0.01 T after a beat: the screen then still shows
// 98 % of the beat's frozen picture and 2 % of the new view.
TEST_F(StairHallTest, CutAt201TIsHiddenByTheBeatsDissolve) {
  EnterRow(kRow);
  const double cut = 2.01 * kT, beatStart = 2 * kT + 0.01;
  const Frame before = Live(kRow, cut - 1e-6), after = Live(kRow, cut), frozen = Live(kRow, beatStart);
  ASSERT_GT(MaxColourDifference(before, after), 100) << "the live view jumps";

  Draw(kRow, 2 * kT - 0.1);  // outside the window
  Draw(kRow, beatStart);
  const Frame shown = Draw(kRow, cut);
  EXPECT_LE(MixError(shown, frozen, after, 0.02), 2);
  EXPECT_LE(MaxColourDifference(shown, frozen), 0.02 * 255 + 2) << "no visible cut";
  LeaveRow(kRow);
}

// While the fade-in's glow runs (t < T/4) it copies each finished dissolve into ScreenCopyA, so the
// beat's dissolve mixes with the previous frame's picture; after T/4 the last copy stays frozen.
TEST_F(StairHallTest, FadeInGlowSharesTheFrozenPictureWithTheBeatsDissolve) {
  EnterRow(kRow);
  const Frame live1 = Live(kRow, 0.1 * kT), live2 = Live(kRow, 0.2 * kT), live3 = Live(kRow, 0.3 * kT);
  EXPECT_LE(BrightestLevel(Draw(kRow, 0.0)), 1) << "the first frame is black";
  Draw(kRow, 0.1 * kT);  // freezes live1; dissolve at 0.2 ≈ live1; the glow copies it
  EXPECT_LE(MaxColourDifference(FrozenPicture(), live1), 2);
  Draw(kRow, 0.2 * kT);  // dissolve at 0.4 from that copy; the glow copies the result
  const Frame copied = FrozenPicture();
  EXPECT_LE(MixError(copied, live1, live2, 0.4), 3);
  EXPECT_GT(MaxColourDifference(copied, live1), 16) << "not the beat's first still";
  const Frame third = Draw(kRow, 0.3 * kT);  // no glow now: the copy stays
  EXPECT_LE(MixError(third, copied, live3, 0.6), 2);
  EXPECT_EQ(MaxColourDifference(FrozenPicture(), copied), 0);
  EXPECT_EQ(Brightness, 1.0);
  LeaveRow(kRow);
}

// The fade-out starts as the eye reaches the door plane: from there the camera looks out through
// the doorway, where nothing is drawn, so the last quarter unit is black; Brightness is back at 1
// after every frame of the fade.
TEST_F(StairHallTest, LastQuarterUnitIsBlackAndLeavesBrightnessAtOne) {
  EnterRow(kRow);
  EXPECT_GT(MeanLevel(Draw(kRow, 3.5 * kT)), 10) << "the hall still at the edges of the doorway";
  for (double t : {3.75 * kT + 0.01, 3.875 * kT, 4 * kT}) {
    EXPECT_EQ(BrightestLevel(Draw(kRow, t)), 0) << "t " << t;
    EXPECT_EQ(Brightness, 1.0);
  }
  LeaveRow(kRow);
}

// ---- Doors and the doorway ----------------------------------------------------------------------

TEST_F(StairHallTest, OnlyTheFrontDoorOpensFrom2TPlus10) {
  using StairHallScene::DoorOpening;
  TimeUnit = kT;
  for (int side = 0; side < 4; ++side) {
    EXPECT_EQ(DoorOpening(side, 0), 0);
    EXPECT_EQ(DoorOpening(side, 2 * kT + 10), 0) << "side " << side;
    EXPECT_EQ(DoorOpening(side, 2 * kT + 16), side == 0 ? 6 : 0) << "side " << side;  // 120°
  }
  // What the camera sees of the front doorway: shut up to 2 T + 10, the dark beyond once open.
  EnterRow(kRow);
  Live(kRow, 2 * kT + 10);
  EXPECT_EQ(BlackInDoorway(), 0);
  Live(kRow, 2 * kT + 11);
  EXPECT_GT(BlackInDoorway(), 50);
  LeaveRow(kRow);
}

// The pair at rest fills the 2 × 2 doorway exactly; at 120° the leaves have swung toward the
// viewer on either side and the doorway is clear. Drawn unlit, from in front of the door.
TEST_F(StairHallTest, DoorPairFillsTheDoorwayShutAndSwingsOnItsHinges) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, static_cast<double>(Width) / Height, 0.1, 256.0);
  glMatrixMode(GL_MODELVIEW);
  glDisable(GL_LIGHTING);  // the silhouette alone
  const auto pixelOf = [](double x, double y, double z) {
    GLdouble m[16], p[16], wx, wy, wz;
    GLint v[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, v);
    gluProject(x, y, z, m, p, v, &wx, &wy, &wz);
    return std::pair<int, int>(static_cast<int>(wx), static_cast<int>(wy));
  };
  const auto lit = [](std::pair<int, int> at) {
    const auto px = ReadPixel(at.first, at.second);
    return px[0] + px[1] + px[2] > 0;
  };
  struct Case {
    double s;
    bool centre, rightLeafOut, leftLeafOut;
  } cases[] = {{0, true, false, false}, {6, false, true, true}};
  for (const Case& c : cases) {
    ClearTo(0, 0, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    CullCamera = {0, 1, -4, 0, 0, 1};
    gluLookAt(0, 1, -4, 0, 1, 0, 0, 1, 0);
    glColor3d(1, 1, 1);
    StairHallScene::DrawDoorPair(c.s);
    // Leaf 0 hinges at x = −1; at 120° its middle stands at (−1 − 0.25, 1, −0.433).
    EXPECT_EQ(lit(pixelOf(0, 1, 0)), c.centre) << "s " << c.s;
    EXPECT_EQ(lit(pixelOf(-1.25, 1, -0.433)), c.leftLeafOut) << "s " << c.s;
    EXPECT_EQ(lit(pixelOf(1.25, 1, -0.433)), c.rightLeafOut) << "s " << c.s;
    if (c.s == 0) {  // the silhouette is the doorway: inside just within, nothing just outside
      for (double x : {-0.97, 0.97})
        for (double y : {0.03, 1.97}) EXPECT_TRUE(lit(pixelOf(x, y, 0))) << x << ", " << y;
      for (double x : {-1.05, 1.05}) EXPECT_FALSE(lit(pixelOf(x, 1, 0))) << x;
      for (double y : {-0.05, 2.05}) EXPECT_FALSE(lit(pixelOf(0.5, y, 0))) << y;
    }
  }
  // What the wall columns inherit: the dull specular, and the separate specular colour.
  GLfloat specular[4];
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  EXPECT_FLOAT_EQ(specular[0], DullSpecular[0]);
  GLint control = 0;
  glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &control);
  EXPECT_EQ(control, GL_SEPARATE_SPECULAR_COLOR);
}

// Past the door plane the camera looks out of the hall, where nothing is drawn.
TEST_F(StairHallTest, BeyondTheDoorwayNothingIsDrawn) {
  EnterRow(kRow);
  Live(kRow, 2 * kT + 15.5);
  EXPECT_GT(BlackInDoorway(), 100) << "the dark beyond the open doorway";
  EXPECT_EQ(BrightestLevel(Live(kRow, 2 * kT + 17)), 0);
  LeaveRow(kRow);
}

// ---- Montage ------------------------------------------------------------------------------------

// The replay's tile: tests/data/montage_tiles_test.cpp.

}  // namespace
