// The gear machine's cylinders and spheres drawn from display lists compiled in its set-up
// (SpeedSwitch.gearQuadricsInLists) leave every byte of its frames as the quadric calls drew them:
// the row and its montage tile played through the show's own code at 800 × 600 with the switch on
// and off, compared byte for byte (RGBA). The times cover every shot: the first path, the spin-up
// and the trail (whose frames also carry the earlier ones), the first dissolve, the greetings under
// the main loop's glow, the last shot from above and the row's end, and the tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/show_segments.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "platform/scaled_framebuffer.h"
#include "render/frame_history.h"
#include "render/screen_effects.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr int kShowWidth = 800, kShowHeight = 600;

class GearQuadricListsTest : public ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    std::string error;
    ASSERT_TRUE(framebuffer.Create(kShowWidth, kShowHeight, &error)) << error;
  }

  void TearDown() override {
    SpeedSwitch.gearQuadricsInLists = true;
    framebuffer.Destroy();
    ScreenWidth = ViewportWidth = Width;
    ScreenHeight = ViewportHeight = Height;
    glViewport(0, 0, Width, Height);
    FreshTrail();  // back at the fixture's size
  }

  // A trail of black slots at the show's size, as the show starts with.
  static void FreshTrail() {
    delete MainFrameHistory;
    MainFrameHistory = nullptr;
    MakeMainFrameHistory();
  }

  // The segment's frames at `ms` (the show clock's milliseconds), in order, read back, from a
  // fresh start and a fresh trail (its frames average the ones captured before them).
  static std::vector<Frame> Play(const char* name, const std::vector<int>& times) {
    StartFresh(kShowWidth, kShowHeight);
    FreshTrail();
    const ShowSegment& segment = *FindSegment(name);
    std::vector<Frame> frames;
    EnterSegment(segment);
    for (int ms : times) {
      DrawSegmentFrame(segment, ms * 0.001);
      frames.push_back(ReadFrame(kShowWidth, kShowHeight));
    }
    LeaveSegment(segment);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return frames;
  }

  platform::ScaledFramebuffer framebuffer;
};

TEST_F(GearQuadricListsTest, TheMachineLooksAsItDidFromTheQuadricCalls) {
  const std::vector<int> row = {0, 3000, 5700, 6400, 7200, 9000, 12000, 16000, 21000, 26000, 33000, 36000, 44900};
  const std::vector<int> tile = {200, 1300};
  SpeedSwitch.gearQuadricsInLists = true;
  const std::vector<Frame> fast = Play("scene8", row), fastTile = Play("montage8", tile);
  SpeedSwitch.gearQuadricsInLists = false;
  const std::vector<Frame> plain = Play("scene8", row), plainTile = Play("montage8", tile);

  size_t changes = 0;
  for (size_t i = 1; i < fast.size(); ++i) changes += fast[i] != fast[i - 1];
  EXPECT_EQ(changes, fast.size() - 1) << "the row's frames should all differ from each other";
  for (size_t i = 0; i < row.size(); ++i)
    EXPECT_TRUE(fast[i] == plain[i]) << "row 8 at " << row[i] << " ms differs by up to "
                                     << MaxDifference(fast[i], plain[i]);
  for (size_t i = 0; i < tile.size(); ++i)
    EXPECT_TRUE(fastTile[i] == plainTile[i]) << "montage tile at " << tile[i] << " ms";
}

}  // namespace
