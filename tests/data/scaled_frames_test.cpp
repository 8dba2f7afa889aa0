// The show drawn into the offscreen framebuffer it uses when scaled onto a screen of another size
// draws, byte for byte, the frames it draws straight into a window of its size: the meadow and
// the colonnade with their dissolves and flares, row 8's trail, dissolves and glows, montage
// tiles, the fade and the end screen, each frame read back as a screenshot would read it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/settings.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "app/window.h"
#include "assets/catalogue.h"
#include "platform/offscreen.h"
#include "platform/scaled_framebuffer.h"
#include "render/frame_history.h"
#include "render/light.h"
#include "render/random.h"
#include "render/screen_effects.h"
#include "scenes/colonnade.h"
#include "scenes/meadow.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/in_directory.h"
#include "tests/support/test_host.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

using Frame = std::vector<uint8_t>;

class ScaledFramesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static TestHost host;
    const char* error = nullptr;
    ASSERT_TRUE(platform::CreateOffscreenContext(kWidth, kHeight, &error)) << (error ? error : "");
    UseShowSize();
    CreateRenderContext();
    InDirectory show(THARNOVELLE_SHOW_DIR);
    ResetRandom();
    NextLightIndex = 0;
    loaded = UnpackArchive("data.gm");
    if (loaded) LoadAssets();
    RemoveTempFiles();
  }
  static void TearDownTestSuite() { platform::DestroyOffscreenContext(); }

  static void UseShowSize() {
    ResetSettings();
    ScreenWidth = ViewportWidth = kWidth;
    ScreenHeight = ViewportHeight = kHeight;
    glViewport(0, 0, kWidth, kHeight);
  }

  // A stretch of the show as the main loop draws it, from the warm-up on, every frame read back.
  static std::vector<Frame> PlayStretch() {
    UseShowSize();
    ResetRandom();
    CaptureLatch = false;
    MeadowScene::OutroCaptureArmed = 1;
    ColonnadeScene::CutCaptureArmed = 1;
    ColonnadeScene::SunVisibility = 1.0;
    MainFrameHistory = new FrameHistory(8);
    std::vector<Frame> frames;
    auto read = [&frames] { frames.push_back(ReadFrame(kWidth, kHeight)); };
    auto playRow = [&](int row, std::initializer_list<double> times) {
      const Scene& scene = SceneTimeline[row - 1];
      scene.Setup();
      for (double t : times) {
        DrawTimelineFrame(row, t);
        read();
      }
      scene.Teardown();
    };
    SceneTimeline[1].Setup();  // the warm-up
    SceneTimeline[1].Render(0.0);
    SceneTimeline[1].Teardown();
    playRow(1, {0.0, 3.0, 12.0, 18.2, 18.3, 25.0, 35.0, 36.0, 36.4});
    playRow(2, {0.0, 0.3, 6.0, 13.5, 13.7, 14.0, 20.0, 27.3});
    TimeUnit = 5.625;
    playRow(8, {5.0, 5.7, 5.8, 5.9, 6.0, 8.3, 8.5, 9.0, 13.9, 14.1, 20.0, 34.0});
    BeginMontageSettings();
    for (int k : {0, 1}) {
      const Scene& scene = SceneTimeline[8 - k];
      scene.Setup();
      for (double l : {0.1, 0.5, 1.25, 1.3}) {
        DrawMontageFrame(k, l);
        read();
      }
      scene.Teardown();
    }
    glViewport(0, 0, kWidth, kHeight);
    CaptureScreen();
    for (double k : {0.2, 1.0}) {
      DrawFadeFrame(k);
      read();
    }
    for (double l : {1.0, 3.0}) {
      DrawEndScreenFrame(l);
      read();
    }
    delete MainFrameHistory;
    MainFrameHistory = nullptr;
    return frames;
  }

  static inline bool loaded = false;
};

TEST_F(ScaledFramesTest, FramesInTheScaledFramebufferAreTheWindowsFrames) {
  ASSERT_TRUE(loaded) << "the show's data did not load";
  // One stretch first, so both compared stretches start from the state a stretch leaves behind.
  PlayStretch();
  const std::vector<Frame> direct = PlayStretch();
  platform::ScaledFramebuffer framebuffer;
  ASSERT_TRUE(framebuffer.Create(kWidth, kHeight));
  const std::vector<Frame> scaled = PlayStretch();
  framebuffer.Destroy();

  ASSERT_EQ(direct.size(), scaled.size());
  size_t distinct = 0;
  for (size_t i = 0; i < direct.size(); ++i) {
    EXPECT_TRUE(direct[i] == scaled[i]) << "frame " << i << " differs";
    if (i > 0 && direct[i] != direct[i - 1]) ++distinct;
  }
  EXPECT_GT(distinct, direct.size() / 2);  // a stretch of real pictures, not one repeated frame
}

}  // namespace
