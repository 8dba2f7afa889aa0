// Where the show's picture lands on a screen of another size: as large as fits, aspect kept,
// centred, the rest black bars.
#include <gtest/gtest.h>

#include "platform/scaled_framebuffer.h"

using platform::FitWithBars;
using platform::ScreenRect;

TEST(FitWithBars, LargestCentredRectangleWithTheAspectKept) {
  struct Case {
    int width, height, screenWidth, screenHeight;
    ScreenRect expected;
  } cases[] = {
      {800, 600, 1024, 768, {0, 0, 1024, 768}},      // same shape: no bars
      {800, 600, 800, 600, {0, 0, 800, 600}},        // same size
      {800, 600, 1280, 720, {160, 0, 960, 720}},     // bars left and right
      {800, 600, 1920, 1080, {240, 0, 1440, 1080}},
      {1280, 720, 1024, 768, {0, 96, 1024, 576}},    // bars above and below
      {640, 400, 1024, 768, {0, 64, 1024, 640}},
      {1280, 1024, 1920, 1080, {285, 0, 1350, 1080}},
      {2048, 1536, 1366, 768, {171, 0, 1024, 768}},  // smaller than the mode, and not even
      {1152, 864, 1366, 768, {171, 0, 1024, 768}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitWithBars(c.width, c.height, c.screenWidth, c.screenHeight), c.expected)
        << c.width << "x" << c.height << " on " << c.screenWidth << "x" << c.screenHeight;
  }
  EXPECT_EQ(FitWithBars(0, 600, 1024, 768), ScreenRect{});
  EXPECT_EQ(FitWithBars(800, 600, 1024, 0), ScreenRect{});
}
