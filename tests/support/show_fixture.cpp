/*
 * Draws single frames of the show offscreen and reduces them to numbers a test can compare. The
 * suite's set-up makes the context, then loads the data; each test's set-up puts the global
 * settings and scene flags back. A test then enters a row or tile, draws it at a chosen time and
 * reads the pixels back.
 */
#include "tests/support/show_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_segments.h"
#include "assets/catalogue.h"
#include "assets/texture.h"
#include "base/gl.h"
#include "base/random.h"
#include "base/settings.h"
#include "platform/offscreen.h"
#include "render/screen_effects.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_assets.h"
#include "tests/support/test_host.h"

int MaxDifference(const Frame& a, const Frame& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  return worst;
}

double MeanLevel(const Frame& frame) {
  double sum = 0;
  for (size_t i = 0; i < frame.size(); i += 4) sum += frame[i] + frame[i + 1] + frame[i + 2];
  return sum / (frame.size() / 4 * 3);
}

int BrightestLevel(const Frame& frame) {
  int brightest = 0;
  for (size_t i = 0; i < frame.size(); i += 4)
    brightest = std::max({brightest, int(frame[i]), int(frame[i + 1]), int(frame[i + 2])});
  return brightest;
}

// On 320 × 240, tile 2 gets x0 = 40 and y0 = 120 − 30 = 90, so it spans [40, 200) × [90, 210);
// tile 8 ends in the bottom right corner.
TileRect MontageTileRect(int k, int width, int height) {
  const int x0 = static_cast<int>(k * width * 0.0625);
  const int y0 = static_cast<int>(height * 0.5 - k * height * 0.0625);
  return {x0, y0, x0 + width / 2, y0 + height / 2};
}

TileLight CountTileLight(const Frame& frame, int width, const TileRect& tile) {
  TileLight light;
  double insideSum = 0;
  const int height = static_cast<int>(frame.size() / 4 / width);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &frame[(static_cast<size_t>(y) * width + x) * 4];
      const bool lit = p[0] || p[1] || p[2];
      if (!tile.Contains(x, y)) {
        light.outsideLit += lit;
        continue;
      }
      light.insideLit += lit;
      light.insideDark += !lit;
      insideSum += p[0] + p[1] + p[2];
    }
  const int inside = light.insideLit + light.insideDark;
  // Black pixels count in the mean too; a tile wholly outside the frame keeps 0.
  if (inside > 0) light.insideMean = insideSum / inside / 3;
  return light;
}

namespace {

void UseStartSettings(int width, int height) {
  ResetSettings();
  ScreenWidth = ViewportWidth = width;
  ScreenHeight = ViewportHeight = height;
  glViewport(0, 0, width, height);
}

}  // namespace

void ShowTest::SetUpTestSuite() {
  static TestHost host;  // stands for the window: its context is the one made here
  const char* error = nullptr;
  ASSERT_TRUE(platform::CreateOffscreenContext(Width, Height, &error)) << (error ? error : "");
  UseStartSettings(Width, Height);
  ASSERT_TRUE(LoadShowAssets(THARNOVELLE_SHOW_DIR)) << "cannot load " << THARNOVELLE_SHOW_DIR;
  // Made last: a failed assertion above returns early and leaves black null, which SetUp checks
  // before each test.
  black = new Texture;
  black->CreateBlank(1, 1, GL_RGB);
  black->Upload(false);
}

void ShowTest::TearDownTestSuite() { platform::DestroyOffscreenContext(); }

// Does not restart the random source, so draws go on from the previous test; StartFresh restarts
// it.
void ShowTest::SetUp() {
  ASSERT_NE(black, nullptr) << "the show's data did not load";
  UseStartSettings(Width, Height);
  CaptureLatch = false;
  ResetAllSceneFlags();
}

void ShowTest::StartFresh(int width, int height) {
  UseStartSettings(width, height);
  CaptureLatch = false;
  ResetAllSceneFlags();
  ResetRandom();
}

void ShowTest::EnterRow(int row) { EnterSegment(ShowSegments[row - 1]); }
void ShowTest::LeaveRow(int row) { LeaveSegment(ShowSegments[row - 1]); }
// The montage's segments follow the scenes' rows in ShowSegments, so tile 0 is at index
// SceneCount.
void ShowTest::EnterMontageTile(int k) { EnterSegment(ShowSegments[SceneCount + k]); }
void ShowTest::LeaveMontageTile(int k) { LeaveSegment(ShowSegments[SceneCount + k]); }

// Reads Width × Height pixels from the lower left corner, even after StartFresh with another size.
Frame ShowTest::Draw(int row, double t) {
  DrawTimelineFrame(row, t);
  return ReadFrame(Width, Height);
}

Frame ShowTest::Live(int row, double t) {
  const uint8_t saved = InMainRun;
  InMainRun = 0;
  Frame frame = Draw(row, t);
  InMainRun = saved;
  return frame;
}

Frame ShowTest::DrawTile(int k, double l) {
  DrawMontageFrame(k, l);
  return ReadFrame(Width, Height);
}

Frame ShowTest::FrozenPicture() {
  // glGetTexImage writes the whole texture whatever this buffer holds, so ScreenCopyA must be
  // Width × Height.
  Frame frame(static_cast<size_t>(Width) * Height * 4);
  glBindTexture(GL_TEXTURE_RECTANGLE_NV, ScreenCopyA->name);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_RECTANGLE_NV, 0, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  return frame;
}

Frame ShowTest::FreezeStaleRed() {
  ClearTo(1, 0, 0);
  CaptureScreen();
  CaptureLatch = true;
  return FrozenPicture();
}

bool ShowTest::Uses(int row, double t, Texture*& texture) {
  const Frame normal = Live(row, t);
  ScopedSwap<Texture> swap(texture, black);
  // A difference of 1 is tolerated, so a texture that changes no byte by more counts as unused.
  // The slot is restored only after this comparison.
  return MaxDifference(normal, Live(row, t)) > 1;
}
