// The water temple on the forge's data, frame by frame in-process: the camera's shots and the
// reflection's turn, the water drawn only where the basin's second copy marked the stencil, the
// reflection of the temple in it (and, in this 320 × 240 window, smaller than the 512 × 512 pass,
// only the part of the reflection inside the window), the three cut dissolves, the fades and the
// montage tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <numbers>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "assets/catalogue.h"
#include "assets/mesh_prop.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/screen_effects.h"
#include "scenes/water_temple.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr double kT = 5.625;  // TimeUnit of rows 7 to 9 and the montage
constexpr int kRow = 9;

using Stencil = std::vector<uint8_t>;  // one byte a pixel, bottom row first

Stencil ReadStencil() {
  Stencil s(static_cast<size_t>(ShowTest::Width) * ShowTest::Height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, ShowTest::Width, ShowTest::Height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, s.data());
  return s;
}

// Target512A's level 0 as RGBA, bottom row first.
Frame ReflectionImage() {
  Frame texels(512 * 512 * 4);
  glBindTexture(GL_TEXTURE_2D, Target512A->name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

int PixelDifference(const Frame& a, const Frame& b, size_t pixel) {
  int worst = 0;
  for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[pixel * 4 + c] - b[pixel * 4 + c]));
  return worst;
}

class WaterTempleTest : public ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    EnterRow(kRow);
  }
  void TearDown() override { LeaveRow(kRow); }

  // The live frame at t drawn twice, the second returned: a frame draws the falling drops as the
  // last frame's Update left them, and its own Update may renew a drop, so only from the second
  // frame at one time on are the frames at that time alike.
  static Frame SettledLive(double t) {
    Live(kRow, t);
    return Live(kRow, t);
  }

  // The live frame with the water's own texture white, then black: they differ exactly where the
  // water's second pass drew. Leaves the stencil of the second frame in `stencil`.
  static std::vector<bool> WaterPixels(double t, Stencil* stencil) {
    Live(kRow, t);  // settles the drops for this time
    Frame white, dark;
    {
      ScopedSwap<Texture> swap(TextureWater00, whiteTexture);
      white = Live(kRow, t);
    }
    {
      ScopedSwap<Texture> swap(TextureWater00, black);
      dark = Live(kRow, t);
    }
    *stencil = ReadStencil();
    std::vector<bool> drawn(static_cast<size_t>(Width) * Height);
    for (size_t p = 0; p < drawn.size(); ++p) drawn[p] = PixelDifference(white, dark, p) > 0;
    return drawn;
  }

  static void SetUpTestSuite() {
    ShowTest::SetUpTestSuite();
    whiteTexture = new Texture;
    whiteTexture->CreateBlank(1, 1, GL_RGB);
    whiteTexture->pixels[0] = whiteTexture->pixels[1] = whiteTexture->pixels[2] = 255;
    whiteTexture->Upload(false);
  }

  static inline Texture* whiteTexture = nullptr;
};

// The water's ripples depend on the order of the times its frames are drawn at (a drop renews
// when a frame first sees its ripple older than 3 s), so the tests draw in forward time, or draw
// the frames they compare at one time one right after the other.

// ---- Camera and reflection heading --------------------------------------------------------------

// Two shots along +z, the circle round the basin, the glide; each piece taken at its strict
// boundary. Until 2 T the viewer looks along +z, so the reflection is not turned.
TEST_F(WaterTempleTest, CameraShotsAndTheirCuts) {
  const double below = 1e-9;
  struct Case {
    double t;
    double x, y, z;
    bool alongZ;
  } cases[] = {
      {0, 0, 0, -16, true},
      {kT - below, 0, 0, kT / 4 - 16, true},                 // −14.59
      {kT, 0, 0, kT / 4 - 8, true},                          // −6.59
      {2 * kT - below, 0, 0, 2 * kT / 4 - 8, true},          // −5.19
      {2 * kT, std::sin(0.4 * kT), std::sin(kT) / 8, std::cos(0.4 * kT), false},   // (0.78, −0.08, −0.63)
      {4 * kT - below, std::sin(0.8 * kT), std::sin(2 * kT) / 8, std::cos(0.8 * kT), false},
      {4 * kT, 0, 0.4, -2, false},
      {7 * kT, std::sin(kT), 0.4, 0.75 * kT - 2, false},
  };
  for (const Case& c : cases) {
    Live(kRow, c.t);
    const CullCameraRecord cam = CullCamera;
    EXPECT_NEAR(cam.eyeX, c.x, 1e-6) << c.t;
    EXPECT_NEAR(cam.eyeY, c.y, 1e-6) << c.t;
    EXPECT_NEAR(cam.eyeZ, c.z, 1e-6) << c.t;
    const double heading = WaterTempleScene::ReflectionHeading(cam.directionX, cam.directionZ);
    if (c.alongZ) {
      EXPECT_EQ(cam.directionX, 0.0) << c.t;
      EXPECT_EQ(cam.directionY, 0.0) << c.t;
      EXPECT_EQ(cam.directionZ, 1.0) << c.t;
      EXPECT_EQ(heading, 0.0) << "the reflection is not turned at " << c.t;
    } else {
      // Aimed at the basin's centre, bobbing.
      EXPECT_EQ(cam.directionX, -cam.eyeX) << c.t;
      EXPECT_EQ(cam.directionY, -cam.eyeY - 0.5 - std::sin(c.t / 2) / 8) << c.t;
      EXPECT_EQ(cam.directionZ, -cam.eyeZ) << c.t;
    }
  }
  EXPECT_NEAR(WaterTempleScene::PoolCamZ(kT - below), -14.59, 0.01);
  EXPECT_NEAR(WaterTempleScene::PoolCamX(4 * kT - below), -0.98, 0.01);
}

// The turn is the angle between +z and the view's horizontal part, signed by the cross product's
// y component (dx): positive only when dx > 0.
TEST(WaterTempleHeading, AngleFromZSignedByTheCrossProduct) {
  struct Case {
    double dx, dz, degrees;
  } cases[] = {{0, 1, 0},      {1, 1, 45},     {-1, 1, -45},   {1, 0, 90},
               {-2, 0, -90},   {0, -1, -180},  {1, -1, 135},   {-1, -1, -135}};
  for (const Case& c : cases)
    EXPECT_NEAR(WaterTempleScene::ReflectionHeading(c.dx, c.dz), c.degrees, 1e-9) << c.dx << ", " << c.dz;
}

// ---- Water, stencil and reflection -------------------------------------------------------------

// The water is drawn in exactly the pixels the basin's second copy marked in the same frame:
// nowhere else, and in most of them (not in the strip of the far inner wall that stands above the
// water). At 14 s a column stands between the circling eye and the left of the basin: the pixels
// it hides are unmarked and get no water.
TEST_F(WaterTempleTest, WaterOnlyWhereTheSecondBasinCopyMarkedTheStencil) {
  const double columnInFront = 14;  // the eye at 0.2 t = 160°, 16° past column 2
  struct Case {
    double t;
    int leastMarked;  // the basin's inside in view
  } cases[] = {{1.25 * kT, 20}, {columnInFront, 5000}, {3 * kT, 5000}, {5 * kT, 5000}};
  for (const Case& c : cases) {
    Stencil stencil;
    const std::vector<bool> water = WaterPixels(c.t, &stencil);
    int outside = 0, inside = 0, marked = 0;
    for (size_t p = 0; p < water.size(); ++p) {
      if (stencil[p] == 1) ++marked;
      if (water[p] && stencil[p] != 1) ++outside;
      if (water[p] && stencil[p] == 1) ++inside;
    }
    EXPECT_GT(marked, c.leastMarked) << c.t;
    EXPECT_EQ(outside, 0) << c.t;
    EXPECT_GT(inside, marked * 3 / 4) << c.t;
  }

  // Without the columns the basin's copy marks more pixels: those the column hid.
  Stencil withColumns, withoutColumns;
  WaterPixels(columnInFront, &withColumns);
  PropMesh noColumn;
  {
    ScopedSwap<PropMesh> swap(Column00, &noColumn);
    WaterPixels(columnInFront, &withoutColumns);
  }
  int hidden = 0, uncovered = 0;
  for (size_t p = 0; p < withColumns.size(); ++p) {
    if (withoutColumns[p] == 1 && withColumns[p] != 1) ++hidden;
    if (withColumns[p] == 1 && withoutColumns[p] != 1) ++uncovered;
  }
  EXPECT_GT(hidden, 200) << "a column hides part of the water";
  EXPECT_EQ(uncovered, 0);
}

// The water mirrors the temple: blacking out the columns' marble changes the water's pixels even
// where no column is seen directly.
TEST_F(WaterTempleTest, WaterReflectsTheColumns) {
  const double t = 30;  // the glide, looking steeply down into the basin
  const Frame normal = SettledLive(t);
  const Stencil stencil = ReadStencil();
  Frame dark;
  {
    ScopedSwap<Texture> swap(Marble00, black);
    dark = Live(kRow, t);
  }
  int changedInWater = 0, marked = 0;
  for (size_t p = 0; p < stencil.size(); ++p) {
    if (stencil[p] != 1) continue;
    ++marked;
    if (PixelDifference(normal, dark, p) > 8) ++changedInWater;
  }
  ASSERT_GT(marked, 10000);
  EXPECT_GT(changedInWater, marked / 20);
}

// This window (320 × 240) is smaller than the 512 × 512 reflection pass: the reflection image
// holds the window's part of the pass and black beyond it, and no GL error is raised.
TEST_F(WaterTempleTest, ReflectionInASmallWindowIsBlackBeyondIt) {
  ASSERT_LT(Width, 512);
  ASSERT_LT(Height, 512);
  while (glGetError() != GL_NO_ERROR) {
  }
  for (double t : {3.0, 15.0, 30.0}) {
    Draw(kRow, t);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << t;
    const Frame image = ReflectionImage();
    int litInside = 0, litOutside = 0;
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        const uint8_t* p = &image[(static_cast<size_t>(y) * 512 + x) * 4];
        const bool lit = p[0] != 0 || p[1] != 0 || p[2] != 0;
        if (x < Width && y < Height) litInside += lit;
        else litOutside += lit;
      }
    EXPECT_GT(litInside, Width * Height / 2) << t;
    EXPECT_EQ(litOutside, 0) << t;
  }
}

// ---- Overlays -----------------------------------------------------------------------------------

// Each cut is covered: the frame 0.05 s before it is frozen; just after the cut the frozen picture
// still shows almost alone although the live view has jumped; half a unit later the live view
// shows alone. Between the windows the latch is let go.
TEST_F(WaterTempleTest, CutsAreCoveredByTheirDissolves) {
  for (double cut : {kT, 2 * kT, 4 * kT}) {
    SCOPED_TRACE(cut);
    Draw(kRow, cut - 0.2);
    EXPECT_FALSE(CaptureLatch);
    // Time only moves forward here, and each live frame comes right before the drawn one.
    const double first = cut - 0.05, after = cut + 0.001, last = cut + kT / 2 - 1e-6;
    const Frame liveFirst = SettledLive(first);
    EXPECT_LE(MaxDifference(Draw(kRow, first), liveFirst), 1);
    EXPECT_TRUE(CaptureLatch);
    EXPECT_LE(MaxDifference(FrozenPicture(), liveFirst), 1);
    const Frame liveAfter = SettledLive(after);
    ASSERT_GT(MaxDifference(liveFirst, liveAfter), 64) << "the camera jumps";
    EXPECT_LE(MaxDifference(Draw(kRow, after), liveFirst), 2) << "the frozen picture covers the cut";
    const Frame liveLast = SettledLive(last);
    EXPECT_LE(MaxDifference(Draw(kRow, last), liveLast), 2);
  }
  Draw(kRow, 3 * kT);
  EXPECT_FALSE(CaptureLatch);
}

// The fade in from black over T/4 and out to black over the last T/2; Brightness is back at 1
// after each frame, and a slow last frame past 8 T stays black.
TEST_F(WaterTempleTest, FadesInFromAndOutToBlack) {
  while (glGetError() != GL_NO_ERROR) {
  }
  EXPECT_LE(BrightestLevel(Draw(kRow, 0.0)), 1);
  const double halfIn = MeanLevel(Draw(kRow, kT / 8));
  const double liveIn = MeanLevel(Live(kRow, kT / 8));
  EXPECT_NEAR(halfIn, 0.5 * liveIn, 0.1 * liveIn);
  EXPECT_EQ(Brightness, 1.0);
  const double liveOut = MeanLevel(Live(kRow, 7.75 * kT));
  const double halfOut = MeanLevel(Draw(kRow, 7.75 * kT));
  EXPECT_NEAR(halfOut, 0.5 * liveOut, 0.1 * liveOut);
  EXPECT_LE(BrightestLevel(Draw(kRow, 8 * kT)), 1);
  EXPECT_LE(BrightestLevel(Draw(kRow, 8 * kT + 0.3)), 1);
  EXPECT_EQ(Brightness, 1.0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Between the fades and the dissolves the frame is the live picture.
  const Frame live = SettledLive(6 * kT);
  EXPECT_EQ(MaxDifference(Draw(kRow, 6 * kT), live), 0);
}

// ---- Montage ------------------------------------------------------------------------------------

// The replay draws its off-screen pass in the window's corner, then restores exactly the tile (the
// upper-left quarter) for the real view (that the frame is the scene inside the tile and black
// around it: tests/data/montage_tiles_test.cpp). The eye is in the last shot just past the
// centre, and no overlay runs.
class WaterTempleMontageTest : public ShowTest {};

TEST_F(WaterTempleMontageTest, ReplayRestoresItsTileAfterTheReflectionPass) {
  const double u = kT / 4;
  EnterMontageTile(0);
  EXPECT_EQ(InMainRun, 0);
  for (double l : {0.75 * u, u}) {  // after the first tile's fade-in
    DrawTile(0, l);
    EXPECT_GE(CullCamera.eyeZ, 0.8125) << l;
    EXPECT_LE(CullCamera.eyeZ, 1.17) << l;
  }

  // The scene hands the main loop back exactly the tile it was given.
  ViewportX = 0;
  ViewportY = Height * 0.5;
  glViewport(0, Height / 2, Width / 2, Height / 2);
  SceneTimeline[kRow - 1].Render(6 * kT + u / 2);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 0);
  EXPECT_EQ(viewport[1], Height / 2);
  EXPECT_EQ(viewport[2], Width / 2);
  EXPECT_EQ(viewport[3], Height / 2);
  glViewport(0, 0, Width, Height);
  LeaveMontageTile(0);
}

}  // namespace
