// The meadow and the colonnade on the forge's data, frame by frame in-process: what is drawn when
// (the flare's 45° test, the ground after the cut, the sun hidden by columns), the dissolves and
// the capture latch across the warm-up and the scene change, the fade to black, the montage tile.
//
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "assets/catalogue.h"
#include "assets/mesh_terrain.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/screen_effects.h"
#include "scenes/colonnade.h"
#include "scenes/meadow.h"
#include "scenes/scenes.h"
#include "scenes/sky.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr double kT = 9.125;          // TimeUnit of rows 1 and 2
constexpr double kTwoPi = 6.283185307179586;

class OpenAirTest : public ShowTest {
 protected:
  // Whether the sun or its flare is drawn: any change when the three sun textures go black (just
  // inside 45° the sprites are drawn at about 1% of their brightness).
  static bool DrawsSun(int row, double t) {
    const Frame normal = Live(row, t);
    ScopedSwap<Texture> disc(Sun00, black), halo(Sun01, black), discs(Sun02, black);
    return MaxDifference(normal, Live(row, t)) > 0;
  }
};

// ---- Meadow -------------------------------------------------------------------------------------

// The camera's direction sweeps ±45° about +z; the flare needs the sun (0, 5, 20) within 45°,
// which holds once |Dx| < 0.9394 (46.7° at t = 0, where Dx = 1).
TEST_F(OpenAirTest, MeadowFlareNeedsTheSunWithin45Degrees) {
  struct Case {
    double dx;  // the view direction's x at the chosen time
    bool flare;
  } cases[] = {{1.0, false}, {0.95, false}, {0.93, true}, {0.0, true}};
  EnterRow(1);
  for (const Case& c : cases) {
    const double t = std::acos(c.dx) * 4 * kT / kTwoPi;
    EXPECT_EQ(DrawsSun(1, t), c.flare) << "Dx " << c.dx << ", t " << t;
    EXPECT_NEAR(CullCamera.directionX, c.dx, 1e-12);
  }
  LeaveRow(1);
}

// Before the cut the camera stands high over hills in Grass01 with no ground; at 2 T exactly the
// hills are in Grass00, still without ground; the ground streams in only after 2 T.
TEST_F(OpenAirTest, MeadowGroundAndHillGrassAroundTheCut) {
  struct Case {
    double t;
    bool ground;
    bool grass00;
    double eyeHeight;
  } cases[] = {{0.0, false, false, 4.55},        {2 * kT - 0.01, false, false, 4.55},
               {2 * kT, false, true, 0.55},      {2 * kT + 0.01, true, true, 0.55},
               {3.5 * kT, true, true, 0.55}};
  TerrainMesh noGround;
  EnterRow(1);
  for (const Case& c : cases) {
    const Frame normal = Live(1, c.t);
    EXPECT_DOUBLE_EQ(CullCamera.eyeY, c.eyeHeight) << c.t;
    {
      ScopedSwap<TerrainMesh> swap(Grid01, &noGround);
      EXPECT_EQ(MaxDifference(normal, Live(1, c.t)) > 1, c.ground) << "ground at t " << c.t;
    }
    EXPECT_EQ(Uses(1, c.t, Grass00), c.grass00) << "Grass00 at t " << c.t;
  }
  LeaveRow(1);
}

// The ground's scroll offsets: zero up to 2 T, then half the warped time; continuous in value and
// slope at 3.5 T, easing toward 3.5 T + 1.
TEST_F(OpenAirTest, MeadowWalkAndSwayEaseOut) {
  using namespace MeadowScene;
  EXPECT_EQ(Walk(2 * kT - 1e-9), 0.0);
  EXPECT_EQ(Sway(2 * kT), 0.0);
  EXPECT_NEAR(Walk(3.5 * kT), 6.84375, 1e-12);
  EXPECT_NEAR(Walk(4 * kT), 0.5 * (1.5 * kT + 0.6366197723675814 * std::atan(1.5707963267948966 * 0.5 * kT)),
              1e-12);
  EXPECT_NEAR(Walk(4 * kT), 7.30, 0.01);
  const double h = 1e-6;
  const double before = (Walk(3.5 * kT) - Walk(3.5 * kT - h)) / h;
  const double after = (Walk(3.5 * kT + h) - Walk(3.5 * kT)) / h;
  EXPECT_NEAR(before, 0.5, 1e-4);
  EXPECT_NEAR(after, 0.5, 1e-4);
  EXPECT_LT(Walk(1000 * kT), 0.5 * (1.5 * kT + 1));
  EXPECT_NEAR(Sway(3 * kT), 0.5 * std::sin(kT), 1e-12);
  // The ground is recomputed for exactly these offsets.
  EnterRow(1);
  Live(1, 3 * kT);
  EXPECT_EQ(Grid01->texCoords[0], Grid01->positions[0] + Sway(3 * kT));
  EXPECT_EQ(Grid01->texCoords[1], Grid01->positions[2] + Walk(3 * kT));
  LeaveRow(1);
}

// The cut's dissolve: its first frame freezes the picture and shows it; then the frozen and the
// live picture mix; its last frame is the live picture alone.
TEST_F(OpenAirTest, MeadowCutDissolvesFromTheLastHighView) {
  const double start = 2 * kT - 0.1, end = 2.5 * kT;
  const double first = 2 * kT - 0.05, middle = 2 * kT + 2, last = end - 1e-6;
  EnterRow(1);
  const Frame liveFirst = Live(1, first), liveMiddle = Live(1, middle), liveLast = Live(1, last);

  Draw(1, start - 0.05);  // outside any window: clears the latch
  EXPECT_FALSE(CaptureLatch);
  EXPECT_LE(MaxDifference(Draw(1, first), liveFirst), 1);
  EXPECT_TRUE(CaptureLatch);
  EXPECT_LE(MaxDifference(FrozenPicture(), liveFirst), 1);

  const Frame mixed = Draw(1, middle);
  const double d = (middle - start) / (end - start);
  int worst = 0;
  for (size_t i = 0; i < mixed.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) {
      const double expected = (1 - d) * liveFirst[i + c] + d * liveMiddle[i + c];
      worst = std::max(worst, static_cast<int>(std::fabs(mixed[i + c] - expected)));
    }
  EXPECT_LE(worst, 3);
  EXPECT_GT(MaxDifference(mixed, liveMiddle), 16) << "the frozen high view must still show";

  EXPECT_LE(MaxDifference(Draw(1, last), liveLast), 2);
  LeaveRow(1);
}

// The last 0.1 s freeze one fresh picture even when a stale one is latched, and keep it.
TEST_F(OpenAirTest, MeadowOutroFreezesOneFreshPicture) {
  const double first = 4 * kT - 0.05;
  EnterRow(1);
  const Frame stale = FreezeStaleRed();
  const Frame picture = Draw(1, first);
  EXPECT_EQ(MeadowScene::OutroCaptureArmed, 0);
  EXPECT_TRUE(CaptureLatch);
  EXPECT_LE(MaxDifference(FrozenPicture(), picture), 1);
  EXPECT_GT(MaxDifference(FrozenPicture(), stale), 100);
  Draw(1, 4 * kT - 0.01);
  EXPECT_LE(MaxDifference(FrozenPicture(), picture), 1) << "later frames leave the frozen picture alone";
  // Once used, the flag never clears a latch again.
  const Frame staleAgain = FreezeStaleRed();
  Draw(1, 4 * kT - 0.01);
  EXPECT_EQ(MaxDifference(FrozenPicture(), staleAgain), 0);
  LeaveRow(1);
}

// ---- Colonnade ----------------------------------------------------------------------------------

TEST_F(OpenAirTest, ColonnadeSunVisibilityFromTheSightLine) {
  struct Case {
    double eyeX, eyeZ;
    double visibility;
    const char* what;
  } cases[] = {
      {0, 1, 0.0, "sight line straight through (1, 3)"},
      {0, 1.02, 10 * 0.02 * 10 / std::sqrt(500.0), "0.02 beside (1, 3): 10 × distance"},
      {0, 1.5, 1.0, "midway between two test points"},
      {2, 4, 1.0, "the point (1, 2) lies behind the eye (f < 0)"},
      {-9, -21, 1.0, "the point (1, −1) at the far end (f = 1, not below 1)"},
      {-9, -20.9, 10 * 0.1 * 10 / std::sqrt(500.0), "just short of the far end"},
  };
  for (const Case& c : cases) {
    ColonnadeScene::SunVisibility = 0.5;
    CullCamera = {c.eyeX, -0.125, c.eyeZ, 0, 0, 1};
    ColonnadeScene::UpdateSunVisibility(c.eyeX + 10, c.eyeZ + 20);
    EXPECT_NEAR(ColonnadeScene::SunVisibility, c.visibility, 1e-9) << c.what;
  }
}

// Walking the axis, the sun's sight line crosses a test point once per unit: there the whole
// flare is gone; midway it is drawn; from Ez = 2 on (t = 2.2 T) it is not drawn at all.
TEST_F(OpenAirTest, ColonnadeFlareDimsAtTestPointsAndStopsAtTheFarEnd) {
  struct Case {
    double eyeZ;
    bool flare;
  } cases[] = {{-0.5, true}, {0.0, false}, {1.5, true}, {1.75, true}, {2.0, false}, {3.5, false}};
  EnterRow(2);
  for (const Case& c : cases) {
    const double t = kT + (c.eyeZ + 4) * 0.2 * kT;
    EXPECT_EQ(DrawsSun(2, t), c.flare) << "Ez " << c.eyeZ;
    EXPECT_NEAR(CullCamera.eyeZ, c.eyeZ, 1e-9);
  }
  LeaveRow(2);
}

// Variant 2's disc is masked where the stencil holds 1 (columns), and the whole flare goes with
// SunVisibility. The sun is put at the screen centre, so all discs land on it.
TEST_F(OpenAirTest, ColonnadeSunDiscMaskedByStencilAndDimmedByVisibility) {
  struct Case {
    int stencil;
    double visibility;
    bool haloAndDiscs;  // false: only the disc is left drawing
    bool lit;
  } cases[] = {{0, 1.0, false, true}, {1, 1.0, false, false}, {1, 1.0, true, true},
               {0, 0.0, true, false}, {0, 0.5, false, true}};
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, static_cast<double>(Width) / Height, 0.1, 256.0);
  glMatrixMode(GL_MODELVIEW);
  const int cx = Width / 2, cy = Height / 2;
  for (const Case& c : cases) {
    glClearStencil(c.stencil);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    CullCamera = {0, 0, 0, 10, 3, 20};
    glLoadIdentity();
    gluLookAt(0, 0, 0, 10, 3, 20, 0, 1, 0);
    {
      ScopedSwap<Texture> halo(Sun01, c.haloAndDiscs ? Sun01 : black);
      ScopedSwap<Texture> discs(Sun02, c.haloAndDiscs ? Sun02 : black);
      DrawSunFlare(SunFlareLook{{10, 3, 20}, {10, 3, 20}, 1.0, c.visibility, true});
    }
    const auto centre = ReadPixel(cx, cy);
    EXPECT_EQ(centre[0] > 8, c.lit) << "stencil " << c.stencil << ", visibility " << c.visibility
                                    << ", halo " << c.haloAndDiscs << ": " << int(centre[0]);
  }
  // The disc's grey is v·A: half visibility, half as bright (A = 1 straight at the sun).
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  ScopedSwap<Texture> halo(Sun01, black), discs(Sun02, black);
  DrawSunFlare(SunFlareLook{{10, 3, 20}, {10, 3, 20}, 1.0, 1.0, true});
  const int full = ReadPixel(cx, cy)[0];
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  DrawSunFlare(SunFlareLook{{10, 3, 20}, {10, 3, 20}, 1.0, 0.5, true});
  EXPECT_NEAR(ReadPixel(cx, cy)[0], full / 2.0, 2.0);
}

TEST_F(OpenAirTest, ColonnadeCameraGlidesThenWalksTheAxis) {
  struct Case {
    double t;
    double x, y, z;
  } cases[] = {{0, -10.889, 2.136, -8.033},
               {kT - 1e-9, -7.109, 1.166, -4.958},
               {kT, 0, -0.125, -4},
               {3 * kT, 0, -0.125, 6}};
  EnterRow(2);
  InMainRun = 0;
  for (const Case& c : cases) {
    ColonnadeScene::Render(c.t);
    EXPECT_NEAR(CullCamera.eyeX, c.x, 1e-6) << c.t;
    EXPECT_NEAR(CullCamera.eyeY, c.y, 1e-6) << c.t;
    EXPECT_NEAR(CullCamera.eyeZ, c.z, 1e-6) << c.t;
  }
  LeaveRow(2);
  EXPECT_TRUE(Brightness < 1e-9) << "the fade leaves Brightness at its last value";
}

// The fade: everything to black at 3 T; half-way through the fade, darker than before it.
TEST_F(OpenAirTest, ColonnadeFadesToBlack) {
  while (glGetError() != GL_NO_ERROR) {
  }
  EnterRow(2);
  const double before = MeanLevel(Live(2, 3 * kT - kT / 8));
  const double halfway = MeanLevel(Live(2, 3 * kT - kT / 16));
  EXPECT_NEAR(Brightness, 0.5, 1e-9);
  EXPECT_LT(halfway, 0.7 * before);
  EXPECT_LE(BrightestLevel(Draw(2, 3 * kT)), 1);
  // A slow last frame beyond 3 T stays black.
  EXPECT_LE(BrightestLevel(Draw(2, 3 * kT + 0.3)), 1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  LeaveRow(2);
}

// The show's order: the warm-up freezes an unseen colonnade frame; the meadow's first frame lets it
// go; the meadow's last window freezes its last picture; the colonnade opens dissolving out of
// exactly that picture.
TEST_F(OpenAirTest, ColonnadeOpensOutOfTheMeadowsLastPicture) {
  ColonnadeScene::Setup();  // the warm-up, outside any row
  ColonnadeScene::Render(0.0);
  ColonnadeScene::Teardown();
  const Frame warmUp = FrozenPicture();
  EXPECT_TRUE(CaptureLatch);

  EnterRow(1);
  Draw(1, 0.0);
  EXPECT_FALSE(CaptureLatch);
  Draw(1, 4 * kT - 0.2);
  const Frame meadowLast = Draw(1, 4 * kT - 0.05);
  Draw(1, 4 * kT);
  LeaveRow(1);
  ASSERT_GT(MaxDifference(meadowLast, warmUp), 50);

  EnterRow(2);
  EXPECT_LE(MaxDifference(Draw(2, 1e-6), meadowLast), 1);
  const Frame liveQuarter = Live(2, kT / 8);  // a quarter of the way through the dissolve
  const Frame quarter = Draw(2, kT / 8);
  int worst = 0;
  for (size_t i = 0; i < quarter.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      worst = std::max(worst, static_cast<int>(std::fabs(quarter[i + c] - 0.75 * meadowLast[i + c] -
                                                         0.25 * liveQuarter[i + c])));
  EXPECT_LE(worst, 3);
  const Frame liveEnd = Live(2, kT / 2 - 1e-6);
  EXPECT_LE(MaxDifference(Draw(2, kT / 2 - 1e-6), liveEnd), 2);
  LeaveRow(2);
}

// The cut at T dissolves from a fresh picture of the last diagonal view even when a stale picture
// is latched, once; from 1.5 T on the live frame shows unchanged.
TEST_F(OpenAirTest, ColonnadeCutDissolvesFromAFreshPicture) {
  EnterRow(2);
  const double first = kT - 0.05;
  const Frame liveFirst = Live(2, first);
  const Frame stale = FreezeStaleRed();
  EXPECT_LE(MaxDifference(Draw(2, first), liveFirst), 1);
  EXPECT_EQ(ColonnadeScene::CutCaptureArmed, 0);
  EXPECT_LE(MaxDifference(FrozenPicture(), liveFirst), 1);
  EXPECT_GT(MaxDifference(FrozenPicture(), stale), 100);
  const Frame liveLate = Live(2, 1.5 * kT + 0.5);
  EXPECT_LE(MaxDifference(Draw(2, 1.5 * kT + 0.5), liveLate), 1);
  // The flag is spent: a latched picture now survives the window.
  const Frame staleAgain = FreezeStaleRed();
  Draw(2, kT + 1);
  EXPECT_EQ(MaxDifference(FrozenPicture(), staleAgain), 0);
  LeaveRow(2);
}

// ---- Montage ------------------------------------------------------------------------------------

// That the replays draw only inside their tiles: tests/data/montage_tiles_test.cpp.

// The colonnade's set-up puts the terrace back to the unscrolled waves.
TEST_F(OpenAirTest, ColonnadeSetupUndoesTheMeadowsScrolling) {
  Grid01->Reshape(3.25, 7.5);
  EnterRow(2);
  for (uint32_t v = 0; v < Grid01->vertexCount; v += 997) {
    const double x = Grid01->positions[3 * v], z = Grid01->positions[3 * v + 2];
    EXPECT_NEAR(Grid01->positions[3 * v + 1], TerrainWaveHeight(x, z), 1e-12);
    EXPECT_EQ(Grid01->texCoords[2 * v], x);
  }
  LeaveRow(2);
}

}  // namespace
