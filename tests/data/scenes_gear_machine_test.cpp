// The gear machine on the forge's data, frame by frame in-process: the machine still, spinning up
// and keeping its rate (also in the montage replay), the camera's shots, the greetings in their
// open windows, the fades in every run, the room's shapes released, and the main loop's own
// overlays on row 8 (trail, dissolves, glow).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/main_loop.h"
#include "assets/catalogue.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "render/frame_history.h"
#include "render/outline_font.h"
#include "render/screen_effects.h"
#include "scenes/gear_machine.h"
#include "scenes/scenes.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

using namespace GearMachineScene;

constexpr double kT = 5.625;
constexpr int kRow = 8;
constexpr int kTile = 1;  // the montage replays scene 8 second

class GearMachineTest : public ShowTest {
 protected:
  // The scene's own picture at t, without the overlays the main loop adds on row 8.
  static Frame ScenePicture(double t) {
    GearMachineScene::Render(t);
    return ReadFrame(Width, Height);
  }
  // The same with the greetings' font swapped for one that draws nothing.
  static Frame ScenePictureWithoutText(double t) {
    static OutlineFont* empty = new OutlineFont(OutlineFontGlyphs{});
    ScopedSwap<OutlineFont> swap(DeepFont, empty);
    return ScenePicture(t);
  }
  static bool DrawsGreeting(double t) { return MaxDifference(ScenePicture(t), ScenePictureWithoutText(t)) > 0; }
};

// Before 1.5 T every part stands still (θ = 0), whatever an earlier frame set.
TEST_F(GearMachineTest, MachineStandsStillBefore1Point5T) {
  EnterRow(kRow);
  const Frame fresh = ScenePicture(1.4 * kT);
  EXPECT_EQ(SpinRate, 0);
  EXPECT_EQ(SpinStart, 0);
  ScenePicture(2.4 * kT);  // turning
  EXPECT_GT(SpinRate, 0.4);
  EXPECT_EQ(MaxDifference(ScenePicture(1.4 * kT), fresh), 0);
  for (double t : {0.0, 0.7 * kT, 1.5 * kT - 1e-9}) {
    ScenePicture(t);
    EXPECT_EQ((t - SpinStart) * SpinRate, 0) << "t " << t;
  }
  LeaveRow(kRow);
}

// Between 1.5 T and 2.5 T the rate grows as the root of the time; from 2.5 T rate and start keep
// the values of the last earlier frame, so the picture at 3 T depends on it.
TEST_F(GearMachineTest, SpinUpThenTheRateOfTheLastEarlierFrame) {
  EnterRow(kRow);
  ScenePicture(2 * kT);
  EXPECT_EQ(SpinStart, 1.5 * kT);
  EXPECT_DOUBLE_EQ(SpinRate, 0.5 * std::sqrt(0.5));
  ScenePicture(2.4 * kT);
  const Frame afterFirst = ScenePicture(3 * kT);
  EXPECT_DOUBLE_EQ(SpinRate, 0.5 * std::sqrt(0.9));
  ScenePicture(2.49 * kT);
  const Frame afterSecond = ScenePicture(3 * kT);
  EXPECT_DOUBLE_EQ(SpinRate, 0.5 * std::sqrt(0.99));
  EXPECT_GT(MaxDifference(afterFirst, afterSecond), 16) << "the machine's angle at 3 T follows the rate";
  ScenePicture(2.4 * kT);
  EXPECT_EQ(MaxDifference(ScenePicture(3 * kT), afterFirst), 0);
  // At exactly 2.5 T the rate is kept too.
  ScenePicture(2.4 * kT);
  ScenePicture(2.5 * kT);
  EXPECT_DOUBLE_EQ(SpinRate, 0.5 * std::sqrt(0.9));
  LeaveRow(kRow);
}

// The replay (t from 2 T) recomputes rate and start from t: after a whole main run it draws what a
// fresh run draws, and the machine turns as it did at that moment of the main run.
TEST_F(GearMachineTest, MontageReplayTurnsAsTheMainRunDidThen) {
  const double l = 1.3;  // after the tile's dissolve
  EnterMontageTile(kTile);
  const Frame fresh = DrawTile(kTile, l);
  LeaveMontageTile(kTile);

  EnterRow(kRow);
  for (double t : {2.49 * kT, 5 * kT, 8 * kT}) Draw(kRow, t);
  EXPECT_DOUBLE_EQ(SpinRate, 0.5 * std::sqrt(0.99));
  ScenePicture(2 * kT + l);
  const double mainRate = SpinRate, mainStart = SpinStart;
  ScenePicture(7 * kT);
  LeaveRow(kRow);

  EnterMontageTile(kTile);
  EXPECT_EQ(MaxDifference(DrawTile(kTile, l), fresh), 0);
  EXPECT_EQ(SpinRate, mainRate);
  EXPECT_EQ(SpinStart, mainStart);
  LeaveMontageTile(kTile);
}

// The shots cut at 0.5 T and T as the description gives them; the middle shots look at the axis.
TEST_F(GearMachineTest, CameraShots) {
  struct Case {
    double t;
    double x, y, z;
  } cases[] = {{0, 0, 2, -16},
               {0.5 * kT - 1e-9, 0, 2, -14.59375},
               {0.5 * kT, -6.88, 2.073, -7.423},
               {kT - 1e-9, -4.8015625, 1.0858125, -5.8058125},
               {kT, 8 * std::cos(kT / 2), 1, 8 * std::sin(kT / 2)},
               {2 * kT, 2 * std::sin(kT + 2), 0.812, -10},
               {3 * kT, std::sin(3 * kT), 5, std::cos(3 * kT) - 8},
               {6 * kT, 0, 6, 0}};
  EnterRow(kRow);
  for (const Case& c : cases) {
    ScenePicture(c.t);
    EXPECT_NEAR(CullCamera.eyeX, c.x, 1e-6) << c.t;
    EXPECT_NEAR(CullCamera.eyeY, c.y, 1e-6) << c.t;
    EXPECT_NEAR(CullCamera.eyeZ, c.z, 1e-6) << c.t;
  }
  ScenePicture(4 * kT);
  EXPECT_EQ(CullCamera.directionX, -CullCamera.eyeX);
  EXPECT_EQ(CullCamera.directionY, -0.25);
  ScenePicture(7 * kT);
  EXPECT_EQ(CullCamera.directionY, -1);
  EXPECT_NEAR(CullCamera.directionX, 0.25 * std::sin(3.5 * kT), 1e-12);
  LeaveRow(kRow);
}

// One greeting per open window from 2.5 T; none at a window's exact boundary, none after 3 T
// past 2.5 T.
TEST_F(GearMachineTest, GreetingsInTheirOpenWindows) {
  const double h = 2.5 * kT;
  const char* names[] = {"greetZ", "YEV", "quenoth", "telmarind", "vospire", "OSKE"};
  EnterRow(kRow);
  for (int k = 0; k < GreetingCount; ++k) {
    const double start = h + 0.5 * k * kT, middle = start + 0.25 * kT;
    SCOPED_TRACE(names[k]);
    ASSERT_NE(GreetingAt(middle), nullptr);
    EXPECT_EQ(std::string(GreetingAt(middle)->text), names[k]);
    EXPECT_EQ(GreetingAt(std::nextafter(start, 1e9)), GreetingAt(middle));
    EXPECT_EQ(GreetingAt(start), nullptr) << "boundary " << start;
    EXPECT_TRUE(DrawsGreeting(middle));
    EXPECT_FALSE(DrawsGreeting(start)) << "boundary " << start;
  }
  EXPECT_EQ(GreetingAt(h + 3 * kT), nullptr);
  EXPECT_FALSE(DrawsGreeting(h + 3 * kT));
  EXPECT_FALSE(DrawsGreeting(h + 3.2 * kT));
  EXPECT_FALSE(DrawsGreeting(2 * kT));
  LeaveRow(kRow);
}

// The greetings glow white at their core, readable over the room and the machine.
TEST_F(GearMachineTest, GreetingsGlowBright) {
  EnterRow(kRow);
  for (int k = 0; k < GreetingCount; ++k) {
    const double t = 2.5 * kT + 0.5 * k * kT + 0.25 * kT;
    const Frame with = ScenePicture(t), without = ScenePictureWithoutText(t);
    int bright = 0;
    for (size_t i = 0; i < with.size(); i += 4)
      if (with[i] > 230 && with[i + 1] > 230 && with[i + 2] > 230 && without[i] < 200) ++bright;
    EXPECT_GT(bright, 200) << Greetings[k].text;
  }
  LeaveRow(kRow);
}

// The fades run in every run of the scene: black at 0 and at 8 T also outside the main run.
TEST_F(GearMachineTest, FadesRunInEveryRun) {
  EnterRow(kRow);
  for (uint8_t mainRun : {1, 0}) {
    InMainRun = mainRun;
    EXPECT_LE(BrightestLevel(ScenePicture(0)), 1) << "main run " << int(mainRun);
    EXPECT_LE(BrightestLevel(ScenePicture(8 * kT)), 1) << "main run " << int(mainRun);
    EXPECT_LT(MeanLevel(ScenePicture(0.25 * kT)), 0.75 * MeanLevel(ScenePicture(0.5 * kT)));
    EXPECT_LT(MeanLevel(ScenePicture(7.75 * kT)), 0.75 * MeanLevel(ScenePicture(7.5 * kT)));
    EXPECT_EQ(Brightness, 1.0);
  }
  LeaveRow(kRow);
}

// Teardown releases every display list Setup built (display-list names are handed out in rising
// order, so Setup's lists lie between a name taken before it and one taken after it).
TEST_F(GearMachineTest, TeardownReleasesTheShapes) {
  auto probe = [] {
    const GLuint name = glGenLists(1);
    glDeleteLists(name, 1);
    return name;
  };
  auto listsBetween = [](GLuint from, GLuint to) {
    int count = 0;
    for (GLuint name = from; name < to; ++name) count += glIsList(name) ? 1 : 0;
    return count;
  };
  EnterRow(kRow);  // the row's frame history, made once
  LeaveRow(kRow);
  // The seven shapes, and with SpeedSwitch.gearQuadricsInLists the twelve cylinders and spheres.
  for (int run = 0; run < 3; ++run) {
    SpeedSwitch.gearQuadricsInLists = run != 2;
    const GLuint before = probe();
    EnterRow(kRow);
    const GLuint after = probe();
    EXPECT_EQ(listsBetween(before, after), run != 2 ? 7 + 12 : 7) << "the shapes, run " << run;
    LeaveRow(kRow);
    EXPECT_EQ(listsBetween(before, after), 0) << "run " << run;
  }
  SpeedSwitch.gearQuadricsInLists = true;
}

// Row 8's own overlays, drawn by the main loop after the scene: the trail only inside (T, 1.5 T),
// the two cut dissolves from their first frames, Glow(5, 0.005) inside (2.5 T, 6 T), Glow(3, 0.002)
// after 6 T; every comparison strict.
TEST_F(GearMachineTest, MainLoopOverlaysOfRow8) {
  struct Case {
    double t;
    bool trail;
    double dissolveStart, dissolveEnd;  // 0, 0: none
    double glowCopies, glowRadius;      // 0: none
  } cases[] = {
      {kT, false, 0, 0, 0, 0},
      {9.0, false, 1.5 * kT - 0.2, 1.75 * kT, 0, 0},
      {1.75 * kT, false, 0, 0, 0, 0},
      {14.0, false, 2.5 * kT - 0.2, 2.75 * kT, 0, 0},
      {2.5 * kT, false, 2.5 * kT - 0.2, 2.75 * kT, 0, 0},
      {15.0, false, 2.5 * kT - 0.2, 2.75 * kT, 5, 0.005},
      {20.0, false, 0, 0, 5, 0.005},
      {6 * kT, false, 0, 0, 0, 0},
      {34.0, false, 0, 0, 3, 0.002},
  };
  EnterRow(kRow);
  for (const Case& c : cases) {
    SCOPED_TRACE("t " + std::to_string(c.t));
    // What the main loop should draw: the scene, then the named effects over a stale frozen picture.
    FreezeStaleRed();
    GearMachineScene::Render(c.t);
    if (c.dissolveEnd > 0) DissolveFromFrozen(c.dissolveStart, c.dissolveEnd, c.t);
    if (c.glowCopies > 0) Glow(c.glowCopies, c.glowRadius);
    const Frame expected = ReadFrame(Width, Height);

    FreezeStaleRed();
    const uint32_t slot = MainFrameHistory->nextSlot;
    const Frame drawn = Draw(kRow, c.t);
    EXPECT_EQ(MainFrameHistory->nextSlot, slot) << "no trail";
    EXPECT_EQ(CaptureLatch, c.dissolveEnd > 0) << "outside a dissolve the latch is let go";
    EXPECT_EQ(MaxDifference(drawn, expected), 0);
  }
  // The trail averages the last eight frames: after eight frames of one picture it shows that
  // picture (within the rounding of eight additive eighths); each frame inside (T, 1.5 T) advances
  // the ring.
  const double t = 1.25 * kT;
  const Frame scene = ScenePicture(t);
  for (int k = 0; k < 8; ++k) {
    const uint32_t slot = MainFrameHistory->nextSlot;
    Draw(kRow, t);
    EXPECT_EQ(MainFrameHistory->nextSlot, (slot + 1) % 8);
  }
  EXPECT_LE(MaxDifference(Draw(kRow, t), scene), 4);
  LeaveRow(kRow);
}

}  // namespace
