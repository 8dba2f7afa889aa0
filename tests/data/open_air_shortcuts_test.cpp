// The ways the open-air frames are drawn for less (the sky's and the Crossfade's speed switches,
// base/speed_switches.h) leave every byte of every frame as it
// was: the meadow, the colonnade and their montage replays, played from the warm-up as the show
// plays them, drawn with every shortcut, with each one alone turned off and with all of them off,
// and compared byte for byte (RGBA), at the fixture's 320 × 240 and at 800 × 600 in the scaled
// framebuffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_segments.h"
#include "assets/catalogue.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "platform/scaled_framebuffer.h"
#include "render/screen_effects.h"
#include "scenes/sky.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

struct Variant {
  const char* name;
  std::function<void(SpeedSwitches&)> change;
};

const Variant OneOff[] = {
    {"clouds drawn everywhere", [](SpeedSwitches& s) { s.cloudsOnlyWhereSkyShows = false; }},
    {"settled crossfade drawn", [](SpeedSwitches& s) { s.settledCrossfadeLeftOut = false; }},
    {"black discs drawn whole", [](SpeedSwitches& s) { s.blackDiscsWithoutArea = false; }},
};

class OpenAirShortcutsTest : public ShowTest {
 protected:
  void TearDown() override {
    TurnOnSpeedSwitches();
    // The screen copies back at the fixture's size, for the tests that read them whole.
    ScreenWidth = Width;
    ScreenHeight = Height;
    glViewport(0, 0, Width, Height);
    CopyFrameInto(ScreenCopyA);
    CopyFrameInto(ScreenCopyB);
  }

  // Times in a segment: every `step` seconds from 0 through its duration, plus the given ones.
  static std::vector<double> Times(double duration, double step, std::vector<double> extra) {
    for (int k = 0; k * step <= duration; ++k) extra.push_back(k * step);
    std::sort(extra.begin(), extra.end());
    return extra;
  }

  // The open-air stretch at width × height with `shortcuts`: the warm-up, both rows and the two
  // replays in the show's order, each frame read back.
  static std::vector<Frame> Play(const SpeedSwitches& shortcuts, int width, int height, double step) {
    SpeedSwitch = shortcuts;
    StartFresh(width, height);

    // The fog and colour-material state a fresh program starts with (the colonnade leaves fog
    // coordinates as the fog's source and colour material on, as the show does for its montage).
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_DENSITY, 1);
    const GLfloat black[4] = {0, 0, 0, 0};
    glFogfv(GL_FOG_COLOR, black);
    glFogi(GL_FOG_COORDINATE_SOURCE, GL_FRAGMENT_DEPTH);
    glDisable(GL_COLOR_MATERIAL);
    SceneTimeline[1].Setup();  // the warm-up
    SceneTimeline[1].Render(0.0);
    SceneTimeline[1].Teardown();
    const double T = 9.125, u = 5.625 / 4;
    // Around the meadow's cut (2 T) and its last 0.1 s; the colonnade's opening dissolve, its cut
    // (T − 0.1 … 1.5 T, the crossfade settled after it), the flare's end (Ez = 2) and the fade.
    const struct {
      const char* segment;
      std::vector<double> times;
    } stretch[] = {
        {"scene1", Times(4 * T, 4 * step, {2 * T - 0.1, 2 * T, 2 * T + 0.05, 2.25 * T, 2.5 * T, 4 * T - 0.1, 4 * T - 0.05})},
        {"scene2", Times(3 * T, 4 * step, {0.05, T / 2, T - 0.1, T - 0.05, T, 1.5 * T - 0.01, 1.5 * T, 1.5 * T + 0.01,
                                           2.2 * T, 3 * T - T / 8, 3 * T - T / 16, 3 * T})},
        {"montage2", Times(u, step, {})},  // the colonnade's replay, then the meadow's, in the montage's order
        {"montage1", Times(u, step, {})},
    };
    std::vector<Frame> frames;
    for (const auto& part : stretch) {
      const ShowSegment& segment = *FindSegment(part.segment);
      EnterSegment(segment);
      for (double t : part.times) {
        DrawSegmentFrame(segment, t);
        frames.push_back(ReadFrame(width, height));
      }
      LeaveSegment(segment);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return frames;
  }

  static void ExpectSameFrames(const std::vector<Frame>& expected, const std::vector<Frame>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(expected[i] == actual[i]) << "frame " << i << " differs by up to " << MaxDifference(expected[i], actual[i]);
  }
};

TEST_F(OpenAirShortcutsTest, EachShortcutLeavesEveryFrameAsItWas) {
  const std::vector<Frame> fast = Play(SpeedSwitches{}, Width, Height, 0.125);
  size_t changes = 0;
  for (size_t i = 1; i < fast.size(); ++i) changes += fast[i] != fast[i - 1];
  EXPECT_GT(changes, fast.size() * 3 / 4);  // a stretch of real pictures, not one repeated frame

  for (const Variant& v : OneOff) {
    SCOPED_TRACE(v.name);
    SpeedSwitches s;
    v.change(s);
    ExpectSameFrames(fast, Play(s, Width, Height, 0.125));
  }
  SCOPED_TRACE("all off");
  ExpectSameFrames(fast, Play(NoSpeedSwitches(), Width, Height, 0.125));
}

TEST_F(OpenAirShortcutsTest, AllShortcutsLeaveEveryFrameAsItWasAt800x600) {
  platform::ScaledFramebuffer framebuffer;
  std::string error;
  ASSERT_TRUE(framebuffer.Create(800, 600, &error)) << error;
  const std::vector<Frame> fast = Play(SpeedSwitches{}, 800, 600, 0.25);
  const std::vector<Frame> slow = Play(NoSpeedSwitches(), 800, 600, 0.25);
  framebuffer.Destroy();
  ExpectSameFrames(slow, fast);
}

}  // namespace
