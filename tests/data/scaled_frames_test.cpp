// The show drawn into the offscreen framebuffer it uses when scaled onto a screen of another size
// draws, byte for byte, the frames it draws straight into a window of its size: the meadow and
// the colonnade with their dissolves and flares, row 8's trail, dissolves and glows, montage
// tiles, the fade and the end screen, each frame read back as a screenshot would read it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_segments.h"
#include "base/random.h"
#include "platform/scaled_framebuffer.h"
#include "render/frame_history.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

class ScaledFramesTest : public ShowTest {
 protected:
  // A stretch of the show as the main loop plays it, from the warm-up on, every frame read back.
  std::vector<Frame> PlayStretch() {
    SetUp();  // the settings, the capture latch and the scenes' flags as at program start
    ResetRandom();
    std::vector<Frame> frames;
    SceneTimeline[1].Setup();  // the warm-up
    SceneTimeline[1].Render(0.0);
    SceneTimeline[1].Teardown();
    const struct {
      const char* segment;
      std::initializer_list<double> times;
    } stretch[] = {
        {"scene1", {0.0, 3.0, 12.0, 18.2, 18.3, 25.0, 35.0, 36.0, 36.4}},
        {"scene2", {0.0, 0.3, 6.0, 13.5, 13.7, 14.0, 20.0, 27.3}},
        {"scene8", {5.0, 5.7, 5.8, 5.9, 6.0, 8.3, 8.5, 9.0, 13.9, 14.1, 20.0, 34.0}},
        {"montage9", {0.1, 0.5, 1.3}},
        {"montage8", {0.1, 0.5, 1.25, 1.3}},
        {"fade", {0.2, 1.0}},
        {"end", {1.0, 3.0}},
    };
    for (const auto& part : stretch) {
      const ShowSegment& segment = *FindSegment(part.segment);
      EnterSegment(segment);
      for (double t : part.times) {
        DrawSegmentFrame(segment, t);
        frames.push_back(ReadFrame(Width, Height));
      }
      LeaveSegment(segment);
    }
    delete MainFrameHistory;
    MainFrameHistory = nullptr;
    return frames;
  }
};

TEST_F(ScaledFramesTest, FramesInTheScaledFramebufferAreTheWindowsFrames) {
  // One stretch first, so both compared stretches start from the state a stretch leaves behind.
  PlayStretch();
  const std::vector<Frame> direct = PlayStretch();
  platform::ScaledFramebuffer framebuffer;
  ASSERT_TRUE(framebuffer.Create(Width, Height));
  const std::vector<Frame> scaled = PlayStretch();
  framebuffer.Destroy();

  ASSERT_EQ(direct.size(), scaled.size());
  size_t changes = 0;
  for (size_t i = 0; i < direct.size(); ++i) {
    EXPECT_TRUE(direct[i] == scaled[i]) << "frame " << i << " differs by up to " << MaxDifference(direct[i], scaled[i]);
    if (i > 0 && direct[i] != direct[i - 1]) ++changes;
  }
  EXPECT_GT(changes, direct.size() / 2);  // a stretch of real pictures, not one repeated frame
}

}  // namespace
