// The entrance and the mirror hall on the forge's data, frame by frame in-process: the fades in
// and out, the doorways cut into their walls by the stencil, the doors closed and open, the
// specular of the two leaves, the captions in their windows, the mirror hall's reflections only
// where the floor or ceiling is seen, the columns within reach, and both montage tiles.
//
// Where a frame's geometry matters, the test asks the depth buffer what the eye sees at a pixel:
// the distance along the view axis of the nearest surface drawn there. Where something is never
// seen either way (a picture behind the eye, a column hidden behind its row), whether it is drawn
// at all is told by the primitives the frame sends to the renderer.
#define GL_GLEXT_PROTOTYPES 1  // glBeginQuery for the primitive counts
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/mesh_draw.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "render/light.h"
#include "render/sprite_footprint.h"
#include "scenes/entrance.h"
#include "scenes/mirror_hall.h"
#include "scenes/scenes.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr double kT = 9.125;         // TimeUnit of rows 3 and 4
constexpr double kMontageT = 5.625;  // TimeUnit during the montage
constexpr double kPi = 3.141592653589793;
constexpr double kNear = 0.1, kFar = 256;

struct P {
  double x, y, z;
};

// A camera as gluLookAt takes it.
struct View {
  P eye, direction, up;
};

// The entrance's camera at t, as its description gives it (the scene stores eye and direction in
// CullCamera; the roll is recomputed here).
View EntranceView(double t) {
  const double m = t < kT ? (t / kT) * (t / kT) : 1;
  const double phase = kPi * t / kT;
  return {{0, EntranceScene::EntranceHeight(t), EntranceScene::EyeZ(t)},
          {0.25 * m * std::sin(phase), 0.125 * std::cos(phase), 1},
          {0.125 * m * std::sin(phase), 1, 0}};
}

// The window position (pixels, and depth 0 … 1) of a world point seen from `view` with the
// default projection over the whole test frame.
std::array<double, 3> Project(const View& view, P point) {
  GLdouble modelView[16], projection[16];
  const GLint viewport[4] = {0, 0, ShowTest::Width, ShowTest::Height};
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(45.0, static_cast<double>(ShowTest::Width) / ShowTest::Height, kNear, kFar);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const P& e = view.eye;
  const P& d = view.direction;
  gluLookAt(e.x, e.y, e.z, e.x + d.x, e.y + d.y, e.z + d.z, view.up.x, view.up.y, view.up.z);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glPopMatrix();
  std::array<double, 3> window{};
  gluProject(point.x, point.y, point.z, modelView, projection, viewport, &window[0], &window[1], &window[2]);
  return window;
}

// Distance along the view axis of a world point.
double AxisDistance(const View& view, P point) {
  const P& d = view.direction;
  const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return ((point.x - view.eye.x) * d.x + (point.y - view.eye.y) * d.y + (point.z - view.eye.z) * d.z) / length;
}

// Distance along the view axis of the nearest surface drawn at the pixel where `point` appears,
// read from the depth buffer the last frame left.
double SeenDistance(const View& view, P point) {
  const auto w = Project(view, point);
  GLfloat depth = 0;
  glReadPixels(static_cast<int>(w[0]), static_cast<int>(w[1]), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  const double ndc = 2.0 * depth - 1.0;
  return 2.0 * kFar * kNear / (kFar + kNear - ndc * (kFar - kNear));
}

std::vector<float> ReadDepth() {
  std::vector<float> depth(static_cast<size_t>(ShowTest::Width) * ShowTest::Height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, ShowTest::Width, ShowTest::Height, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  return depth;
}

std::vector<uint8_t> ReadStencil() {
  std::vector<uint8_t> stencil(static_cast<size_t>(ShowTest::Width) * ShowTest::Height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, ShowTest::Width, ShowTest::Height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
  return stencil;
}

// Mean red, green and blue level of a (2r + 1)² window of the frame around (x, y).
double WindowMean(const Frame& frame, double x, double y, int r) {
  double sum = 0;
  int n = 0;
  for (int j = static_cast<int>(y) - r; j <= static_cast<int>(y) + r; ++j)
    for (int i = static_cast<int>(x) - r; i <= static_cast<int>(x) + r; ++i) {
      const uint8_t* p = &frame[(static_cast<size_t>(j) * ShowTest::Width + i) * 4];
      sum += p[0] + p[1] + p[2];
      n += 3;
    }
  return sum / n;
}

// The centre of the pixels that differ between two frames, and how many there are.
struct Changes {
  double x = 0, y = 0;
  int count = 0;
};

Changes ChangedPixels(const Frame& a, const Frame& b) {
  Changes c;
  for (int y = 0; y < ShowTest::Height; ++y)
    for (int x = 0; x < ShowTest::Width; ++x) {
      const size_t i = (static_cast<size_t>(y) * ShowTest::Width + x) * 4;
      if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 3) {
        c.x += x;
        c.y += y;
        ++c.count;
      }
    }
  if (c.count > 0) {
    c.x /= c.count;
    c.y /= c.count;
  }
  return c;
}

// The primitives `draw` sends to the renderer (before clipping).
template <typename Draw>
GLuint PrimitivesOf(const Draw& draw) {
  GLuint query = 0, count = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_PRIMITIVES_GENERATED, query);
  draw();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
  glDeleteQueries(1, &query);
  return count;
}

class GalleriesTest : public ShowTest {
 protected:
  static GLuint LivePrimitives(int row, double t) {
    return PrimitivesOf([&] { Live(row, t); });
  }
  // The first time whose eye z reaches `z` (after 4 s): the boundary of a strict comparison.
  static double EntranceTimeAtEyeZ(double z) {
    double t = 2 * (z + 26.666666666666668);  // near it; then to the exact double
    while (EntranceScene::EyeZ(t) >= z) t = std::nextafter(t, 0.0);
    while (EntranceScene::EyeZ(t) < z) t = std::nextafter(t, 1e9);
    return t;
  }
};

// ---- Entrance -----------------------------------------------------------------------------------

// At t = 0 the picture is black (Brightness 0 through the glow); half-way through the fade-in it
// is about half as bright as the scene's own picture; from T/4 on (a strict boundary) nothing is
// laid over it. Brightness is back at 1 after every fade-in frame.
TEST_F(GalleriesTest, EntranceFadesInFromBlackThroughItsGlow) {
  EnterRow(3);
  EXPECT_LE(BrightestLevel(Draw(3, 0.0)), 1);
  EXPECT_EQ(Brightness, 1.0);
  EXPECT_DOUBLE_EQ(CullCamera.eyeY, 1.0);
  EXPECT_DOUBLE_EQ(CullCamera.eyeZ, -25.0);
  EXPECT_DOUBLE_EQ(CullCamera.directionY, 0.125);

  const double half = MeanLevel(Draw(3, kT / 8)), live = MeanLevel(Live(3, kT / 8));
  EXPECT_NEAR(half, 0.5 * live, 0.06 * live);
  EXPECT_EQ(Brightness, 1.0);

  EXPECT_EQ(MaxDifference(Draw(3, kT / 4), Live(3, kT / 4)), 0);
  LeaveRow(3);
}

// Over the last quarter unit the picture blurs and dims to half brightness; up to its start (a
// strict boundary) Brightness is 1 and nothing is laid over the frame. The fade's last value
// stays until the shared teardown sets Brightness back to 1.
TEST_F(GalleriesTest, EntranceEndsDimmedToHalfBrightness) {
  const double fadeStart = 8 * kT - kT / 4;
  EnterRow(3);
  EXPECT_EQ(MaxDifference(Draw(3, fadeStart), Live(3, fadeStart)), 0);
  EXPECT_EQ(Brightness, 1.0);
  const double live = MeanLevel(Live(3, 8 * kT));
  const double last = MeanLevel(Draw(3, 8 * kT));
  EXPECT_NEAR(Brightness, 0.5, 1e-12);
  EXPECT_NEAR(last, 0.5 * live, 0.06 * live);
  LeaveRow(3);
  EXPECT_EQ(Brightness, 1.0);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

// The entrance doors stand closed 1.8 ahead at t = 0, open at 45° and swung aside at 90°,
// so the eye looks down the gallery; they open at 20° a second from the first frame.
TEST_F(GalleriesTest, EntranceDoorsSwingOpenFromTheFirstFrame) {
  using namespace EntranceScene;
  struct Case {
    double t;
    bool closed;
  } cases[] = {{0.0, true}, {2.25, false}, {4.5, false}};
  EnterRow(3);
  for (const Case& c : cases) {
    Live(3, c.t);
    const View view = EntranceView(c.t);
    const P middle = {0, 1, EntranceDoorZ};
    const double seen = SeenDistance(view, middle), door = AxisDistance(view, middle);
    if (c.closed) EXPECT_NEAR(seen, door, 0.05) << "t " << c.t;
    else EXPECT_GT(seen, door + 5) << "t " << c.t;
  }
  LeaveRow(3);
}

// Whether a world point appears inside the test frame, 3 pixels clear of its edges.
bool InFrame(const View& view, P point) {
  const auto w = Project(view, point);
  return w[0] > 3 && w[0] < ShowTest::Width - 3 && w[1] > 3 && w[1] < ShowTest::Height - 3 && w[2] < 1;
}

// Both walls with doorways: around the doorway the wall is drawn (the eye sees the wall's plane),
// in the doorway it is not: the closed doors stand in that plane, open doors let the eye through.
// The lower doors stay closed up to 41 s (a strict boundary) and open after; the upper doors
// open from 57 s. The wall is probed where the doors, swung open, cannot hide it.
TEST_F(GalleriesTest, DoorwaysAreCutIntoBothWallsAndTheirDoorsOpenOnTime) {
  using namespace EntranceScene;
  struct Case {
    double t;
    double wallZ, doorwayBottom;
    bool open;
    std::vector<P> wall;  // points of the wall around the doorway
  } cases[] = {
      {36.5, LowerWallZ, 0, false, {{1.2, 1, LowerWallZ}, {-1.2, 1, LowerWallZ}, {1.6, 0.5, LowerWallZ}, {-1.6, 0.5, LowerWallZ}}},
      {41, LowerWallZ, 0, false, {{1.2, 1, LowerWallZ}, {-1.2, 1, LowerWallZ}, {1.6, 0.5, LowerWallZ}, {-1.6, 0.5, LowerWallZ}}},
      {43.5, LowerWallZ, 0, true, {}},
      {56.5, UpperWallZ, UpperDoorwayBottom, false, {{1.3, 3, UpperWallZ}, {-1.3, 3, UpperWallZ}, {2.5, 3, UpperWallZ},
                                                     {-2.5, 3, UpperWallZ}, {0, 4.5, UpperWallZ}}},
      {61, UpperWallZ, UpperDoorwayBottom, true, {}},
  };
  EnterRow(3);
  for (const Case& c : cases) {
    Live(3, c.t);
    const View view = EntranceView(c.t);
    const P doorway = {0, c.doorwayBottom + DoorwayHeight / 2, c.wallZ};
    ASSERT_TRUE(InFrame(view, doorway)) << "t " << c.t;
    const double plane = AxisDistance(view, doorway);
    if (c.open) EXPECT_GT(SeenDistance(view, doorway), plane + 1) << "doorway at t " << c.t;
    else EXPECT_NEAR(SeenDistance(view, doorway), plane, 0.05) << "closed doors at t " << c.t;
    int probed = 0;
    for (const P& wall : c.wall) {
      if (!InFrame(view, wall)) continue;
      ++probed;
      EXPECT_NEAR(SeenDistance(view, wall), AxisDistance(view, wall), 0.05)
          << "wall at (" << wall.x << ", " << wall.y << "), t " << c.t;
    }
    EXPECT_GE(probed, c.wall.empty() ? 0 : c.wall.size() > 1 ? 2 : 1) << "t " << c.t;
  }
  LeaveRow(3);
}

// DrawEntranceDoors sets the dull specular at the end of each leaf, so the first leaf (x < 0) is
// drawn with the bright specular and the second with the dull. At t = 2 T the view is symmetric
// about x = 0 (no sway, no roll) and the leaves are mirror images, texture included: only the
// highlight tells them apart.
TEST_F(GalleriesTest, FirstDoorLeafIsBrightTheSecondDull) {
  using namespace EntranceScene;
  const double t = 2 * kT;
  EnterRow(3);
  const Frame frame = Live(3, t);
  const View view = EntranceView(t);
  ASSERT_NEAR(view.direction.x, 0.0, 1e-15);
  ASSERT_NEAR(view.up.x, 0.0, 1e-15);
  for (double y : {0.6, 1.5}) {
    const auto first = Project(view, {-0.5, y, LowerWallZ});
    const auto second = Project(view, {0.5, y, LowerWallZ});
    ASSERT_NEAR(first[0] + second[0], Width, 1.0) << "mirror-image pixels";
    const double bright = WindowMean(frame, first[0], first[1], 2);
    const double dull = WindowMean(frame, second[0], second[1], 2);
    EXPECT_GT(bright, dull + 8) << "y " << y << ": " << bright << " against " << dull;
  }
  LeaveRow(3);
}

// Each caption shows only inside its window, which is open at both ends: at a boundary no caption
// is drawn for that frame, and none after 6 T. The first seven stand in the upper left, the last
// (twice the size) in the middle.
TEST_F(GalleriesTest, CaptionsShowInsideTheirWindowsOnly) {
  struct Case {
    double from, to;  // in units of T
    Texture** texture;
    bool centred;
  } cases[] = {
      {1, 1.5, &IString00, false}, {1.5, 2, &IString01, false}, {2, 3, &IString02, false},
      {3, 3.5, &IString03, false}, {3.5, 4, &IString04, false}, {4, 4.5, &IString05, false},
      {4.5, 5, &IString06, false}, {5, 6, &IString07, true},
  };
  EnterRow(3);
  for (const Case& c : cases) {
    const double middle = (c.from + c.to) / 2 * kT;
    const Frame normal = Live(3, middle);
    Frame blacked;
    {
      ScopedSwap<Texture> swap(*c.texture, black);
      blacked = Live(3, middle);
    }
    const Changes caption = ChangedPixels(normal, blacked);
    ASSERT_GT(caption.count, 200) << "caption from " << c.from << " T";
    if (c.centred) {
      EXPECT_NEAR(caption.x, Width / 2.0, Width * 0.08);
      EXPECT_NEAR(caption.y, Height / 2.0, Height * 0.1);
    } else {
      EXPECT_LT(caption.x, Width * 0.4) << "left, from " << c.from << " T";
      EXPECT_GT(caption.y, Height * 0.6) << "top, from " << c.from << " T";
    }
    EXPECT_FALSE(Uses(3, c.from * kT, *c.texture)) << "at the window's start " << c.from << " T";
    EXPECT_FALSE(Uses(3, c.to * kT, *c.texture)) << "at the window's end " << c.to << " T";
  }
  // After 6 T no caption at all.
  const Frame late = Live(3, 6.5 * kT);
  {
    ScopedSwap<Texture> a(IString00, black), b(IString01, black), c(IString02, black), d(IString03, black);
    ScopedSwap<Texture> e(IString04, black), f(IString05, black), g(IString06, black), h(IString07, black);
    EXPECT_EQ(MaxDifference(late, Live(3, 6.5 * kT)), 0);
  }
  LeaveRow(3);
}

// The captions' layers are drawn through a scissor round their lit texels (render/sprite_
// footprint.h), for speed only: every frame of every caption window, in the timeline and in the
// montage's smaller tile, is the same byte for byte with and without it.
TEST_F(GalleriesTest, CaptionScissorLeavesEveryFrameAsItWas) {
  const auto both = [](const auto& draw) {
    SpeedSwitch.spriteStackScissor = false;
    const Frame whole = draw();
    SpeedSwitch.spriteStackScissor = true;
    return MaxDifference(whole, draw());
  };
  EnterRow(3);
  for (double t = kT + 0.05; t < 6 * kT; t += kT / 8) {
    EXPECT_EQ(both([&] { return Draw(3, t); }), 0) << "t " << t;
  }
  LeaveRow(3);
  EnterMontageTile(6);
  for (double l : {0.1, 0.7, 1.3}) EXPECT_EQ(both([&] { return DrawTile(6, l); }), 0) << "tile at " << l;
  LeaveMontageTile(6);

  // And the scissor does cut: the year's quad covers over half the frame, its lit texels a fifth.
  glViewport(0, 0, Width, Height);
  glLoadIdentity();
  gluLookAt(0, 0, -4, 0, 0, 0, 0, 1, 0);
  IString07->Bind();
  WindowRect rect;
  ASSERT_TRUE(SpriteStackFootprint(*IString07, 2, 5.5 * kT, 8, &rect));
  EXPECT_LT(rect.width * rect.height, 0.35 * Width * Height);
  EXPECT_GT(rect.width * rect.height, 0.1 * Width * Height);
  glLoadIdentity();
}

// The camera: continuous height from 1 to 3 over the climb, the walk continuous at 4 s, the
// sway and roll growing in over the first T.
TEST_F(GalleriesTest, EntranceCameraWalksAndClimbs) {
  using namespace EntranceScene;
  EXPECT_EQ(EntranceHeight(49.999), 1.0);
  EXPECT_EQ(EntranceHeight(50), 1.0);
  EXPECT_DOUBLE_EQ(EntranceHeight(54), 2.0);
  EXPECT_EQ(EntranceHeight(58), 3.0);
  EXPECT_NEAR(EntranceHeight(58 - 1e-9), 3.0, 1e-9);
  EXPECT_NEAR(EyeZ(4 - 1e-12), EyeZ(4), 1e-9);
  EXPECT_NEAR(EyeZ(4), -24.666666666666668, 1e-12);
  EXPECT_NEAR(EyeZ(73), 9.833333333333334, 1e-12);
  // The eye reaches the upper doorway's plane at about 65.6 s.
  EXPECT_LT(EyeZ(65.5), UpperWallZ);
  EXPECT_GT(EyeZ(65.6), UpperWallZ);
  EnterRow(3);
  InMainRun = 0;
  for (double t : {kT / 2, 1.5 * kT}) {
    EntranceScene::Render(t);
    const View view = EntranceView(t);
    EXPECT_DOUBLE_EQ(CullCamera.directionX, view.direction.x) << t;
    EXPECT_DOUBLE_EQ(CullCamera.directionY, view.direction.y) << t;
    EXPECT_EQ(CullCamera.directionZ, 1.0);
  }
  EXPECT_NEAR(EntranceView(kT / 2).direction.x, 0.0625, 1e-12) << "m = 1/4 half-way through the first T";
  LeaveRow(3);
}

// What the eye has passed, or cannot see yet, is drawn or not by strict comparisons: a picture
// pair is dropped once the eye is 2 units past it (Ez = −18 for the pair at z = −20), the lower
// doors once the eye reaches z = 0, the entrance doors at T; the stairs and tall columns are not
// drawn up to 41 s. None of it shows in a pixel (behind the eye, or behind closed doors), so the
// test counts what the frame sends to the renderer.
TEST_F(GalleriesTest, EntranceDropsWhatTheEyeHasPassed) {
  const GLuint picture = PrimitivesOf([] {
    DrawMeshArrays(*MeshPicture00, GL_QUADS, false);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) glVertex3d(k == 1 || k == 2, k >= 2, 0);
    glEnd();
  });
  // A leaf's faces and edges; its studs and knob behind the eye are culled.
  const GLuint leaf = PrimitivesOf([] {
    for (double z : {0.0, 0.1}) {
      glBegin(GL_QUADS);
      for (int k = 0; k < 4; ++k) glVertex3d(k == 1 || k == 2, 2 * (k >= 2), z);
      glEnd();
    }
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k < 8; ++k) glVertex3d(k % 4 >= 2, 2 * (k >= 4), 0.1 * (k % 2));
    glEnd();
  });
  EnterRow(3);
  const double pictures = EntranceTimeAtEyeZ(-18);
  EXPECT_EQ(LivePrimitives(3, std::nextafter(pictures, 0.0)) - LivePrimitives(3, pictures), 2 * picture);

  const double lowerDoors = EntranceTimeAtEyeZ(0);
  EXPECT_EQ(LivePrimitives(3, std::nextafter(lowerDoors, 0.0)) - LivePrimitives(3, lowerDoors), 2 * leaf);

  EXPECT_EQ(LivePrimitives(3, std::nextafter(kT, 0.0)) - LivePrimitives(3, kT), 2 * leaf);

  RoomMesh noRoom;
  PropMesh noProp;
  for (double t : {41.0, std::nextafter(41.0, 42.0)}) {
    const GLuint all = LivePrimitives(3, t);
    {
      ScopedSwap<RoomMesh> stairs(EntryDStairs00, &noRoom);
      EXPECT_EQ(LivePrimitives(3, t) < all, t > 41) << "stairs at t " << t;
    }
    ScopedSwap<PropMesh> tallColumns(Column00, &noProp);
    EXPECT_EQ(LivePrimitives(3, t) < all, t > 41) << "tall columns at t " << t;
  }
  LeaveRow(3);
}

// ---- Mirror hall --------------------------------------------------------------------------------

TEST_F(GalleriesTest, MirrorHallCameraTurnsTowardTheAxis) {
  using namespace MirrorHallScene;
  const Camera start = CameraAt(0);
  EXPECT_EQ(start.eyeX, 0.0);
  EXPECT_EQ(start.eyeY, 0.5);
  EXPECT_EQ(start.eyeZ, -16.0);
  EXPECT_EQ(start.directionX, 0.0);
  EXPECT_NEAR(start.directionZ, 0.000025, 1e-15);
  for (double t : {2 * kPi, 6 * kPi}) {
    const Camera c = CameraAt(t);
    EXPECT_NEAR(std::fabs(c.eyeX), 2.0, 1e-12);
    const double turn = std::atan(std::fabs(c.directionX) / c.directionZ) * 180 / kPi;
    EXPECT_NEAR(turn, 50.67, 0.01) << "t " << t;
    EXPECT_LT(c.directionX * c.eyeX, 0) << "toward the axis";
    EXPECT_NEAR(c.upX, 0.125 * std::sin(t / 2), 1e-15);
  }
  EXPECT_NEAR(CameraAt(2 * kT).eyeZ, -11.4375, 1e-12);
}

// At t = 0 the picture is black; the fade-in's last Brightness stays through the middle (no glow,
// nothing laid over the frame), and the fade-out leaves 0 for the shared teardown to reset.
TEST_F(GalleriesTest, MirrorHallFadesLeaveBrightnessUntilTeardown) {
  EnterRow(4);
  EXPECT_LE(BrightestLevel(Draw(4, 0.0)), 1);
  EXPECT_EQ(Brightness, 0.0);
  Draw(4, kT / 8);
  EXPECT_DOUBLE_EQ(Brightness, 0.5);
  // Between the fades nothing is laid over the frame. (Each frame's reflections are drawn in the
  // colour the last frame left, so the frames compared follow a frame of the same kind.)
  Live(4, kT);
  EXPECT_EQ(MaxDifference(Draw(4, kT), Live(4, kT)), 0);
  EXPECT_DOUBLE_EQ(Brightness, 0.5) << "left by the fade-in";
  EXPECT_EQ(MaxDifference(Draw(4, 1.75 * kT), Live(4, 1.75 * kT)), 0) << "the fade-out starts after 1.75 T";
  EXPECT_LE(BrightestLevel(Draw(4, 2 * kT)), 1);
  EXPECT_EQ(Brightness, 0.0);
  LeaveRow(4);
  EXPECT_EQ(Brightness, 1.0);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

// The columns are drawn mirrored in the floor, mirrored in the ceiling and upright. Blanking the
// columns changes the real columns' pixels (where the depth changes too) and their reflections,
// which lie only where the floor (stencil 1) or the ceiling (2) is seen, at a fifth of their
// strength; the middle of the picture, where neither plane is seen, holds real columns only.
TEST_F(GalleriesTest, ReflectionsOnlyWhereTheFloorOrCeilingIsSeen) {
  PropMesh noColumns;
  EnterRow(4);
  for (double t : {kT, 1.5 * kT}) {
    SCOPED_TRACE("t " + std::to_string(t));
    const Frame normal = Live(4, t);
    const std::vector<float> depth = ReadDepth();
    const std::vector<uint8_t> stencil = ReadStencil();
    Frame blank;
    std::vector<float> blankDepth;
    {
      ScopedSwap<PropMesh> swap(Column01, &noColumns);
      blank = Live(4, t);
      blankDepth = ReadDepth();
    }
    int floorReflections = 0, ceilingReflections = 0, outsideMirrors = 0, middleColumns = 0, strongest = 0;
    for (size_t i = 0; i < stencil.size(); ++i) {
      int change = 0;
      for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(normal[4 * i + c] - blank[4 * i + c]));
      const bool realColumn = depth[i] != blankDepth[i];
      if (realColumn) {
        if (stencil[i] == 0) ++middleColumns;
        continue;
      }
      if (change <= 1) continue;
      strongest = std::max(strongest, change);
      if (stencil[i] == 1) ++floorReflections;
      else if (stencil[i] == 2) ++ceilingReflections;
      else ++outsideMirrors;
    }
    EXPECT_GT(floorReflections, 500);
    EXPECT_GT(ceilingReflections, 500);
    EXPECT_EQ(outsideMirrors, 0);
    EXPECT_GT(middleColumns, 100) << "real columns in the middle of the picture";
    EXPECT_LE(strongest, 0.2 * 255 + 2) << "a reflection shows at 20% at most";
  }
  LeaveRow(4);
}

// Only columns less than 16 units ahead of the eye are drawn (a strict comparison), upright and
// in both mirrors. At t = 12 the eye stands at z = −13 and the pair at z = 3 is exactly 16 ahead;
// a moment later all six are drawn. Hidden behind the nearer columns of their rows they show in
// no pixel, so the test counts what the frame sends to the renderer.
TEST_F(GalleriesTest, ColumnsAreDrawnOnlyLessThanSixteenAhead) {
  const double t = 12;
  ASSERT_EQ(MirrorHallScene::CameraAt(t).eyeZ, -13.0);
  const GLuint column = PrimitivesOf([] { DrawMeshArrays(*Column01, GL_QUADS, true); });
  ASSERT_GT(column, 0u);
  EnterRow(4);
  const GLuint at = LivePrimitives(4, t);
  EXPECT_EQ(LivePrimitives(4, t - 1e-6), at);
  EXPECT_EQ(LivePrimitives(4, t + 1e-6), at + 6 * column);
  LeaveRow(4);
}

// The lamp falls off faster on the columns (0.1) than on the walls; each frame ends with 0.01.
TEST_F(GalleriesTest, MirrorHallLeavesTheWallsAttenuation) {
  EnterRow(4);
  Live(4, kT);
  GLfloat quadratic = 0;
  glGetLightfv(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, &quadratic);
  EXPECT_EQ(quadratic, 0.01f);
  EXPECT_EQ(LightA->attenuation[0], 0.01f);
  LeaveRow(4);
}

// ---- Montage ------------------------------------------------------------------------------------

// The entrance's replay runs from T (5.625 s then), so its first caption shows in the tile. (That
// the replays draw only inside their tiles: tests/data/montage_tiles_test.cpp.)
TEST_F(GalleriesTest, EntranceReplayShowsItsFirstCaption) {
  const double l = 1.25;  // after the tile's dissolve
  ASSERT_GT(l, 0.875 * kMontageT / 4);
  const int k = 6;  // the entrance's tile
  EnterMontageTile(k);
  const Frame frame = DrawTile(k, l);
  {
    ScopedSwap<Texture> swap(IString00, black);
    EXPECT_GT(MaxDifference(frame, DrawTile(k, l)), 16) << "the first caption in the replay";
  }
  LeaveMontageTile(k);
}

}  // namespace
