// The beam chamber on the forge's data, frame by frame in-process: the dolly zoom's projection and
// the field-of-view pulses, the beat echo (when it runs, what it adds, its flag kept across runs,
// and its run through the montage replay inside the tile), the camera and lamp paths, and the
// columns the grids' shadows assume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "assets/mesh_fog_grid.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "scenes/beam_chamber.h"
#include "scenes/scenes.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

using namespace BeamChamberScene;

constexpr double kT = 5.625;
constexpr double kTwoPi = 6.283185307179586;
constexpr int kRow = 7;
constexpr int kTile = 2;  // the montage replays scene 7 third

// The current projection's vertical view angle in degrees (GL keeps the matrix in single precision,
// so angles compare to within kAngleTolerance).
constexpr double kAngleTolerance = 1e-5;

double ViewAngle() {
  GLdouble p[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  return 2 * std::atan(1 / p[5]) * 57.29577951308232;
}

void ExpectDefaultProjection(const char* what) {
  GLdouble expected[16], actual[16];
  glGetDoublev(GL_PROJECTION_MATRIX, actual);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(45.0, static_cast<double>(ShowTest::Width) / ShowTest::Height, 0.1, 256.0);
  glGetDoublev(GL_PROJECTION_MATRIX, expected);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(actual[i], expected[i]) << what << ", element " << i;
}

class BeamChamberTest : public ShowTest {
 protected:
  // The row's frame as the main loop draws it, with the echo's contribution scaled by
  // `brightness` (the echo adds Brightness × x × the previous picture; nothing else in the middle
  // of the scene reads Brightness, so 0 leaves the scene's own picture).
  static Frame DrawWithBrightness(double t, double brightness, uint8_t primed) {
    EchoPrimed = primed;
    Brightness = brightness;
    Frame frame = Draw(kRow, t);
    Brightness = 1;
    return frame;
  }
  static Frame TileWithBrightness(double l, double brightness, uint8_t primed) {
    EchoPrimed = primed;
    Brightness = brightness;
    Frame frame = DrawTile(kTile, l);
    Brightness = 1;
    return frame;
  }
};

// The dolly zoom: 7.41° from z = −16 at f = 0, widening to 45° at z = −2.5 as f reaches 2π, where
// the default projection takes over with no jump.
TEST_F(BeamChamberTest, DollyZoomWidensTo45DegreesWithoutAJump) {
  EnterRow(kRow);
  Live(kRow, 0);
  EXPECT_NEAR(ViewAngle(), 7.41, 0.005);
  EXPECT_NEAR(ViewAngle(), 2 * std::atan(std::tan(22.5 / 57.29577951308232) * 2.5 / 16) * 57.29577951308232,
              kAngleTolerance);
  EXPECT_DOUBLE_EQ(CullCamera.eyeZ, -16);
  EXPECT_DOUBLE_EQ(DollyOffset, 13.5);
  EXPECT_EQ(CullCamera.eyeX, 0);
  EXPECT_EQ(CullCamera.directionZ, 2.5) << "looking along +z at the lamp";

  const double switchTime = kTwoPi / PhasePerSecond;
  Live(kRow, switchTime * (1 - 1e-12));
  const double justBefore = ViewAngle();
  EXPECT_NEAR(justBefore, 45, kAngleTolerance);
  EXPECT_NEAR(CullCamera.eyeZ, -2.5, 1e-9);
  Live(kRow, switchTime * (1 + 1e-12));
  ExpectDefaultProjection("just after 2π");
  EXPECT_EQ(DollyOffset, 0);
  EXPECT_EQ(CullCamera.eyeZ, -2.5);
  EXPECT_NEAR(ViewAngle(), justBefore, kAngleTolerance);

  // Half-way the angle keeps the visible height at the lamp: 2 atan(tan 22.5° × 2.5 / distance).
  const double t = 2.0;
  Live(kRow, t);
  const double distance = -CullCamera.eyeZ;
  EXPECT_NEAR(distance, 16 - 13.5 * std::sin(PhasePerSecond * t / 4), 1e-12);
  EXPECT_NEAR(ViewAngle(), 2 * std::atan(std::tan(22.5 / 57.29577951308232) * 2.5 / distance) * 57.29577951308232,
              kAngleTolerance);
  LeaveRow(kRow);
}

// The lamp at the origin keeps its size on screen through the dolly zoom while the room behind it
// stretches: the bright core in the middle covers about as many pixels at f = 0 as near 2π.
TEST_F(BeamChamberTest, LampKeepsItsSizeThroughTheDollyZoom) {
  auto brightCentre = [](const Frame& frame) {
    int count = 0;
    for (int y = Height / 4; y < 3 * Height / 4; ++y)
      for (int x = Width / 4; x < 3 * Width / 4; ++x) {
        const uint8_t* p = &frame[(static_cast<size_t>(y) * Width + x) * 4];
        if (p[0] > 200 && p[1] > 200) ++count;
      }
    return count;
  };
  EnterRow(kRow);
  const int atStart = brightCentre(Live(kRow, 0.5));
  const int nearEnd = brightCentre(Live(kRow, 4.8));
  LeaveRow(kRow);
  ASSERT_GT(atStart, 20);
  EXPECT_NEAR(nearEnd, atStart, 0.2 * atStart);
}

// The two pulses swing the view angle between 20° and 70° in the main run only.
TEST_F(BeamChamberTest, FieldOfViewPulsesOnlyInTheMainRun) {
  struct Case {
    double f;
    double mainRunAngle;
  } cases[] = {{14 + kTwoPi / 8, 70},      {14 + 3 * kTwoPi / 8, 20}, {20, 45},
               {36 + kTwoPi / 8, 70},      {36 + 3 * kTwoPi / 8, 20}, {50, 45}};
  EnterRow(kRow);
  for (const Case& c : cases) {
    const double t = c.f / PhasePerSecond;
    Draw(kRow, t);
    EXPECT_NEAR(ViewAngle(), c.mainRunAngle, kAngleTolerance) << "main run, f " << c.f;
    Live(kRow, t);
    ExpectDefaultProjection("replay");
  }
  LeaveRow(kRow);
}

// Camera and lamp stand still before f = 7, ease in to f = 11 and move steadily after; the pieces
// meet at f = 11. The beat kick is +1 on the beat and −1 half-way between beats.
TEST_F(BeamChamberTest, CameraAndLampPaths) {
  EXPECT_EQ(CamX(6.99), 0);
  EXPECT_EQ(CamZ(6.99), -2.5);
  EXPECT_EQ(LampX(6.99), 0);
  EXPECT_EQ(LampSpin(6.99), 0);
  EXPECT_EQ(CamX(7), 0);
  for (auto path : {CamX, CamZ, LampX, LampZ, LampSpin})
    EXPECT_NEAR(path(11 - 1e-9), path(11), 1e-8) << "continuous at f = 11";
  EXPECT_NEAR(LampX(20) / LampZ(20), 2, 1e-12) << "the lamp runs on z = x / 2";
  EXPECT_NEAR(LampX(7 + 2.25 * kTwoPi), -4, 1e-12) << "the lamp's far end";

  EXPECT_EQ(PowerBySquaring(-1, 75), -1);
  EXPECT_EQ(PowerBySquaring(2, 10), 1024);
  EXPECT_NEAR(PowerBySquaring(0.99, 75), std::pow(0.99, 75), 1e-15);
  EXPECT_NEAR(BeatKick(PhasePerSecond * 3 * kT, kT), 1, 1e-12);
  EXPECT_NEAR(BeatKick(PhasePerSecond * 3.5 * kT, kT), -1, 1e-12);
  EXPECT_LT(std::fabs(BeatKick(PhasePerSecond * 3.25 * kT, kT)), 1e-12);
  EXPECT_LT(std::fabs(BeatKick(PhasePerSecond * 3.1 * kT, kT)), 0.01) << "a spike a few frames wide";

  // From f = 7 the look-at carries the kick; CullCamera keeps the unkicked eye and direction.
  EnterRow(kRow);
  const double t = 3 * kT;
  Live(kRow, t);
  const double f = PhasePerSecond * t;
  EXPECT_EQ(CullCamera.eyeX, CamX(f));
  EXPECT_EQ(CullCamera.eyeZ, CamZ(f));
  EXPECT_EQ(CullCamera.directionX, -CamX(f));
  EXPECT_EQ(CullCamera.directionZ, -CamZ(f));
  LeaveRow(kRow);
}

// The grids' column shadows are cast by exactly the columns the scene stands.
TEST_F(BeamChamberTest, ShadowsComeFromTheColumnsTheSceneStands) {
  int i = 0;
  for (double x : {-ColumnRowX, ColumnRowX})
    for (int k = 0; k < ColumnsPerRow; ++k, ++i) {
      EXPECT_EQ(kShadowColumns[i].x, x);
      EXPECT_EQ(kShadowColumns[i].z, FirstColumnZ - k);
    }
  EXPECT_EQ(i, kShadowColumnCount);
}

// The echo runs in the first quarter of every beat after the first, in the main run: it adds
// x = 1 − 4r/T of the previous picture (on its first frame, of the live picture itself).
TEST_F(BeamChamberTest, BeatEchoRunsInTheFirstQuarterOfEveryBeatAfterTheFirst) {
  struct Case {
    double t;
    bool echo;
  } cases[] = {{0.5 * kT, false}, {0.99 * kT, false}, {kT + 0.01, true},     {2.1 * kT, true},
               {2.3 * kT, false}, {4.24 * kT, true},  {4.26 * kT, false}, {7.2 * kT, true}};
  EnterRow(kRow);
  for (const Case& c : cases) {
    const Frame own = DrawWithBrightness(c.t, 0, 0);
    const Frame withEcho = DrawWithBrightness(c.t, 1, 0);
    EXPECT_EQ(MaxDifference(own, withEcho) > 0, c.echo) << "t " << c.t;
    EXPECT_EQ(EchoPrimed, c.echo ? 1 : 0) << "t " << c.t;
  }
  // Up to the first beat nothing happens and the flag keeps its value.
  for (uint8_t primed : {0, 1}) {
    EchoPrimed = primed;
    Draw(kRow, 0.5 * kT);
    EXPECT_EQ(EchoPrimed, primed);
  }
  LeaveRow(kRow);
}

// The echo's first frame doubles the live picture (x = 0.96 here); the next frame adds x of the
// previous frame's final picture. The quad covers all but the last column and row.
TEST_F(BeamChamberTest, BeatEchoAddsThePreviousFinalPicture) {
  auto expectSum = [](const Frame& result, const Frame& own, const Frame& added, double x) {
    int worst = 0;
    for (int y = 0; y < Height - 1; ++y)
      for (int px = 0; px < Width - 1; ++px)
        for (int c = 0; c < 3; ++c) {
          const size_t i = (static_cast<size_t>(y) * Width + px) * 4 + c;
          const double expected = std::min(255.0, own[i] + x * added[i]);
          worst = std::max(worst, static_cast<int>(std::fabs(result[i] - expected)));
        }
    EXPECT_LE(worst, 2);
  };
  EnterRow(kRow);
  const double t1 = 2 * kT + 0.01 * kT, t2 = 2 * kT + 0.02 * kT;
  const Frame own1 = DrawWithBrightness(t1, 0, 0);
  const Frame first = DrawWithBrightness(t1, 1, 0);
  ASSERT_GT(MeanLevel(own1), 5);
  expectSum(first, own1, own1, 0.96);
  const Frame own2 = DrawWithBrightness(t2, 0, 0);
  DrawWithBrightness(t1, 1, 0);  // the previous frame again, leaving its final picture
  const Frame second = Draw(kRow, t2);
  expectSum(second, own2, first, 0.92);
  LeaveRow(kRow);
}

// In the montage replay (t from 6 T) every frame is in the first quarter of a beat: the echo runs
// throughout, drawn into the tile only; its flag survives the scene's Setup.
TEST_F(BeamChamberTest, BeatEchoRunsThroughTheMontageReplayInsideItsTile) {
  EchoPrimed = 1;
  EnterMontageTile(kTile);
  EXPECT_EQ(EchoPrimed, 1) << "Setup keeps the flag";
  const double u = kT / 4;
  const TileRect tile = MontageTileRect(kTile, Width, Height);
  for (double l : {0.0, 0.3 * u, 0.7 * u, 0.99 * u}) {
    const Frame own = TileWithBrightness(l, 0, 0);
    const Frame withEcho = TileWithBrightness(l, 1, 0);
    EXPECT_EQ(EchoPrimed, 1) << "l " << l;
    int insideChanged = 0;
    for (int y = tile.y0; y < tile.y1; ++y)
      for (int x = tile.x0; x < tile.x1; ++x) {
        const size_t i = (static_cast<size_t>(y) * Width + x) * 4;
        insideChanged += withEcho[i] != own[i] || withEcho[i + 1] != own[i + 1] || withEcho[i + 2] != own[i + 2];
      }
    EXPECT_EQ(CountTileLight(withEcho, Width, tile).outsideLit, 0) << "l " << l;
    EXPECT_GT(insideChanged, 100) << "l " << l;
  }
  LeaveMontageTile(kTile);
  EXPECT_EQ(TimeUnit, kT);
}

}  // namespace
