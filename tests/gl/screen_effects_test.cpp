// Screen effects on an 800 × 600 pbuffer: what each effect leaves in the frame and in ScreenCopyA/B,
// and the GL state that the scenes rely on afterwards. Pixel checks allow ±2 for 8-bit rounding of
// each additive pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/texture.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/screen_effects.h"
#include "tests/support/gl_fixture.h"

namespace {

using Rgb = std::array<int, 3>;

Texture* MakeScreenCopy(int w, int h) {
  auto* t = new Texture;
  t->CreateBlank(w, h, GL_RGBA);
  t->UploadRectangle(GL_NEAREST);
  return t;
}

void FreeScreenCopy(Texture*& t) {
  if (!t) return;
  t->Release();
  delete t;
  t = nullptr;
}

// Fills a window rectangle with a colour (0–255), whatever the matrices and enables are.
void FillRect(int x, int y, int w, int h, Rgb c) {
  glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glPopAttrib();
}

void Fill(Rgb c) { ClearTo(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f); }

::testing::AssertionResult Near(const uint8_t* p, Rgb expected, int tolerance = 2) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(p[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << "), expected ("
             << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PixelNear(int x, int y, Rgb expected, int tolerance = 2) {
  const auto p = ReadPixel(x, y);
  auto result = Near(p.data(), expected, tolerance);
  if (!result) result << " at (" << x << ", " << y << ")";
  return result;
}

// The texel (x, y) of a rectangle texture, read back from GL.
Rgb Texel(const Texture* t, int x, int y) {
  std::vector<uint8_t> texels(static_cast<size_t>(t->width) * t->height * 4);
  t->Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_RECTANGLE_NV, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  const uint8_t* p = &texels[(static_cast<size_t>(y) * t->width + x) * 4];
  return {p[0], p[1], p[2]};
}

GLuint BoundRectangle() {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_NV, &bound);
  return static_cast<GLuint>(bound);
}

std::array<double, 16> Matrix(GLenum which) {
  std::array<double, 16> m{};
  glGetDoublev(which, m.data());
  return m;
}

void ExpectMatrixNear(const std::array<double, 16>& got, const std::array<double, 16>& want,
                      const std::string& what) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " element " << i;
}

class ScreenEffectsTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ScreenCopyA = MakeScreenCopy(width, height);
    ScreenCopyB = MakeScreenCopy(width, height);
    CaptureLatch = false;
  }
  void TearDown() override {
    FreeScreenCopy(ScreenCopyA);
    FreeScreenCopy(ScreenCopyB);
    CaptureLatch = false;
    GlTest::TearDown();
  }
};

}  // namespace

TEST_F(ScreenEffectsTest, GlowKeepsAUniformGreyInteriorScaledByBrightness) {
  struct Case {
    double brightness;
    int expected;
  };
  const Case cases[] = {{1.0, 128}, {0.5, 64}, {0.0, 0}};
  // Copies shift by at most 0.005 of the screen: 4 px across, 3 px up and down.
  const int margin = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE("Brightness " + std::to_string(c.brightness));
    Fill({128, 128, 128});
    Brightness = c.brightness;
    Glow(5, 0.005);
    const auto frame = ReadFrame(width, height);
    int bad = 0;
    for (int y = margin; y < height - margin; ++y)
      for (int x = margin; x < width - margin; ++x) {
        const uint8_t* p = &frame[(static_cast<size_t>(y) * width + x) * 4];
        if (!Near(p, {c.expected, c.expected, c.expected})) {
          if (bad++ == 0) ADD_FAILURE() << Near(p, {c.expected, c.expected, c.expected}).message()
                                        << " at (" << x << ", " << y << ")";
        }
      }
    EXPECT_EQ(bad, 0);
  }
}

TEST_F(ScreenEffectsTest, GlowOfRadiusZeroRedrawsTheFrameExactly) {
  // One-pixel stripes catch any half-pixel or one-pixel misplacement of the copies.
  Fill({0, 0, 0});
  for (int x = 0; x < width; x += 2) FillRect(x, 0, 1, height, {255, 90, 30});
  for (int y = 0; y < height; y += 3) FillRect(0, y, width, 1, {0, 0, 255});
  const auto before = ReadFrame(width, height);
  Glow(3, 0);
  const auto after = ReadFrame(width, height);
  int bad = 0;
  for (size_t i = 0; i < before.size(); i += 4)
    if (!Near(&after[i], {before[i], before[i + 1], before[i + 2]})) ++bad;
  EXPECT_EQ(bad, 0);
}

// A fade's frame is Glow at the fade's brightness, and leaves Brightness at 1 for what follows.
TEST_F(ScreenEffectsTest, FadeGlowIsGlowAtItsBrightnessAndPutsBrightnessBack) {
  const auto scene = [&] {
    Fill({20, 40, 60});
    FillRect(width / 2 - 8, height / 2 - 8, 16, 16, {250, 200, 100});
  };
  for (double brightness : {0.0, 0.3, 0.75}) {
    SCOPED_TRACE("brightness " + std::to_string(brightness));
    scene();
    Brightness = brightness;
    Glow(5, 3 * FadeGlowRadius);
    Brightness = 1;
    const auto expected = ReadFrame(width, height);
    scene();
    FadeGlow(brightness, 5, 3 * FadeGlowRadius);
    EXPECT_EQ(Brightness, 1.0);
    EXPECT_TRUE(ReadFrame(width, height) == expected);
  }
}

TEST_F(ScreenEffectsTest, GlowDrawsWholeCopyCountRoundedUpAroundACircleFromStraightUp) {
  struct Case {
    double copies;
    int drawn;
    double brightness;
  };
  const Case cases[] = {{3.5, 4, 1.0}, {3.0, 3, 1.0}, {5.0, 5, 0.5}};
  const double radius = 0.2;
  const int cx = width / 2, cy = height / 2, half = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE("copies " + std::to_string(c.copies));
    Fill({0, 0, 0});
    FillRect(cx - half, cy - half, 2 * half, 2 * half, {255, 255, 255});
    Brightness = c.brightness;
    Glow(c.copies, radius);

    const int level = static_cast<int>(std::lround(255 * c.brightness / c.copies));
    auto copyCentre = [&](int i, int* x, int* y) {
      const double angle = i / c.copies * 6.283185307179586;
      *x = cx + static_cast<int>(std::lround(radius * std::sin(angle) * width));
      *y = cy + static_cast<int>(std::lround(radius * std::cos(angle) * height));
    };
    for (int i = 0; i < c.drawn; ++i) {
      int x, y;
      copyCentre(i, &x, &y);
      EXPECT_TRUE(PixelNear(x, y, {level, level, level})) << "copy " << i;
    }
    // The square itself is not among the copies; nor is a copy one step past the count (for a
    // fractional count it would land on a free spot of the circle).
    EXPECT_TRUE(PixelNear(cx, cy, {0, 0, 0}));
    if (c.drawn > c.copies) {
      int x, y;
      copyCentre(c.drawn, &x, &y);
      EXPECT_TRUE(PixelNear(x, y, {0, 0, 0})) << "copy " << c.drawn << " drawn";
    }
    // Every copy is the whole 16 × 16 square, and there are no others.
    const auto frame = ReadFrame(width, height);
    int lit = 0;
    for (size_t i = 0; i < frame.size(); i += 4) lit += frame[i] > level / 2;
    EXPECT_NEAR(lit, c.drawn * 4 * half * half, 2 * half);
  }
}

TEST_F(ScreenEffectsTest, CrossfadeWeighsFrozenAgainstLiveFrame) {
  struct Case {
    double t;
    Rgb expected;  // frozen red against live green, over the window 2 … 4
  };
  const Case cases[] = {
      {1.0, {255, 0, 0}},   // before the window the frozen frame's weight clamps to 1
      {2.0, {255, 0, 0}},   // start: the frozen frame alone
      {3.0, {128, 128, 0}}, // halfway
      {3.5, {64, 191, 0}},
      {4.0, {0, 255, 0}},   // end: the live frame alone
  };
  Fill({255, 0, 0});
  CaptureOnce();
  for (const Case& c : cases) {
    SCOPED_TRACE("t " + std::to_string(c.t));
    Fill({0, 255, 0});
    Crossfade(2.0, 4.0, c.t);
    EXPECT_TRUE(PixelNear(width / 2, height / 2, c.expected));
    EXPECT_TRUE(PixelNear(0, 0, c.expected));
    EXPECT_TRUE(PixelNear(width - 1, height - 1, c.expected));
    EXPECT_EQ(Texel(ScreenCopyB, 5, 5), (Rgb{0, 255, 0}));
  }
}

TEST_F(ScreenEffectsTest, CrossfadeIgnoresBrightness) {
  Fill({255, 0, 0});
  CaptureOnce();
  Fill({0, 255, 0});
  Brightness = 0.25;
  Crossfade(0, 1, 0.5);
  EXPECT_TRUE(PixelNear(width / 2, height / 2, {128, 128, 0}));
}

TEST_F(ScreenEffectsTest, CaptureOnceKeepsTheFirstFrameUntilTheLatchIsReset) {
  EXPECT_FALSE(CaptureLatch);
  Fill({255, 0, 0});
  CaptureOnce();
  EXPECT_TRUE(CaptureLatch);
  Fill({0, 255, 0});
  CaptureOnce();
  EXPECT_EQ(Texel(ScreenCopyA, 400, 300), (Rgb{255, 0, 0}));

  // CaptureScreen overwrites regardless and leaves the latch alone.
  Fill({0, 0, 255});
  CaptureScreen();
  EXPECT_TRUE(CaptureLatch);
  EXPECT_EQ(Texel(ScreenCopyA, 400, 300), (Rgb{0, 0, 255}));

  ResetCaptureLatch();
  EXPECT_FALSE(CaptureLatch);
  Fill({0, 255, 0});
  CaptureOnce();
  EXPECT_TRUE(CaptureLatch);
  EXPECT_EQ(Texel(ScreenCopyA, 400, 300), (Rgb{0, 255, 0}));
}

TEST_F(ScreenEffectsTest, GlowInsideADissolveReplacesTheFrozenFrame) {
  Fill({255, 0, 0});
  CaptureOnce();
  Fill({0, 255, 0});
  Crossfade(0, 1, 0.5);  // (128, 128, 0) on screen
  Glow(1, 0);            // copies that mixed frame into ScreenCopyA
  // Next frame of the same window: the latch holds, and the dissolve starts from the mix.
  Fill({0, 255, 0});
  CaptureOnce();
  Crossfade(0, 1, 0);
  EXPECT_TRUE(PixelNear(width / 2, height / 2, {128, 128, 0}));
}

TEST_F(ScreenEffectsTest, AdditiveFlashAddsTheBoundCopyPixelForPixelTinted) {
  struct Case {
    double brightness;
    double r, g, b;
    Rgb expected;  // added onto black where the captured frame was white
  };
  const Case cases[] = {
      {1.0, 1.0, 1.0, 1.0, {255, 255, 255}},
      {0.5, 1.0, 0.5, 0.25, {128, 64, 32}},
      {0.0, 1.0, 1.0, 1.0, {0, 0, 0}},
  };
  // One-pixel lines, near the origin and near the far edges: any shift or stretch of the copy
  // moves one of them off its pixels.
  Fill({0, 0, 0});
  const int farX = width - 3, farY = height - 3;
  for (int x : {100, farX}) FillRect(x, 0, 1, height, {255, 255, 255});
  for (int y : {200, farY}) FillRect(0, y, width, 1, {255, 255, 255});
  CaptureScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE("Brightness " + std::to_string(c.brightness));
    Fill({0, 0, 0});
    Brightness = c.brightness;
    AdditiveFlash(c.r, c.g, c.b);
    EXPECT_TRUE(PixelNear(100, 350, c.expected));
    EXPECT_TRUE(PixelNear(500, 200, c.expected));
    EXPECT_TRUE(PixelNear(99, 350, {0, 0, 0}));
    EXPECT_TRUE(PixelNear(101, 350, {0, 0, 0}));
    EXPECT_TRUE(PixelNear(500, 199, {0, 0, 0}));
    EXPECT_TRUE(PixelNear(500, 201, {0, 0, 0}));
    EXPECT_TRUE(PixelNear(farX, 350, c.expected));
    EXPECT_TRUE(PixelNear(farX - 1, 350, {0, 0, 0}));
    EXPECT_TRUE(PixelNear(500, farY, c.expected));
    EXPECT_TRUE(PixelNear(500, farY - 1, {0, 0, 0}));
  }
}

TEST_F(ScreenEffectsTest, AdditiveFlashAfterGlowAddsTheFrameBeforeTheBlur) {
  // Grey left half, black right half: the glow softens the edge, the flash adds it back sharp.
  const int grey = 77;
  Fill({0, 0, 0});
  FillRect(0, 0, width / 2, height, {grey, grey, grey});
  Glow(5, 0.005);
  const auto blurred = ReadFrame(width, height);
  AdditiveFlash(0.8, 0.8, 0.8);
  const auto flashed = ReadFrame(width, height);

  const int y = height / 2;
  for (int x = width / 2 - 12; x < width / 2 + 12; ++x) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    const int original = x < width / 2 ? grey : 0;
    const int expected = blurred[i] + static_cast<int>(std::lround(0.8 * original));
    EXPECT_TRUE(Near(&flashed[i], {expected, expected, expected})) << "x " << x;
  }
  // The blur really did soften the edge, or the test above proves nothing.
  const size_t edge = (static_cast<size_t>(y) * width + width / 2 - 1) * 4;
  EXPECT_LT(blurred[edge], grey - 10);
}

TEST_F(ScreenEffectsTest, AdditiveFlashAfterCrossfadeAddsTheLiveFrame) {
  Fill({255, 0, 0});
  CaptureOnce();
  Fill({0, 255, 0});
  Crossfade(0, 1, 0);  // shows the frozen red, leaves the live green bound
  Fill({0, 0, 0});
  AdditiveFlash(1, 1, 1);
  EXPECT_TRUE(PixelNear(width / 2, height / 2, {0, 255, 0}));
}

// What the scenes find after each effect: enables restored, blend (GL_ONE, GL_ONE), white, the
// model-view matrix as listed, the projection and matrix stacks untouched, a known texture bound.
TEST_F(ScreenEffectsTest, EffectsLeaveTheStateTheScenesRelyOn) {
  enum class ModelView { Identity, Unchanged, SpriteCamera };
  enum class Bound { CopyA, CopyB, Previous };
  struct Case {
    const char* name;
    std::function<void()> run;
    bool draws;  // sets the blend function and the colour
    ModelView modelView;
    Bound bound;
  };
  Texture sprite;
  sprite.CreateBlank(4, 4, GL_RGB);
  sprite.Upload(false);
  const Case cases[] = {
      {"Glow", [] { Glow(5, 0.005); }, true, ModelView::Identity, Bound::CopyA},
      {"AdditiveFlash", [] { AdditiveFlash(0.8, 0.8, 0.8); }, true, ModelView::Unchanged,
       Bound::Previous},
      {"CaptureScreen", [] { CaptureScreen(); }, false, ModelView::Unchanged, Bound::CopyA},
      {"CaptureOnce", [] { CaptureOnce(); }, false, ModelView::Unchanged, Bound::CopyA},
      {"CaptureOnce latched",
       [] {
         CaptureLatch = true;
         CaptureOnce();
       },
       false, ModelView::Unchanged, Bound::Previous},
      {"ResetCaptureLatch", [] { ResetCaptureLatch(); }, false, ModelView::Unchanged,
       Bound::Previous},
      {"Crossfade", [] { Crossfade(0, 1, 0.5); }, true, ModelView::Identity, Bound::CopyB},
      {"DrawSpriteStack", [&] { DrawSpriteStack(0.5, -0.25, 1, 0.3, 8, &sprite); }, true,
       ModelView::SpriteCamera, Bound::Previous},
  };

  Texture previous;  // a rectangle texture bound before the effect
  previous.CreateBlank(4, 4, GL_RGBA);
  previous.UploadRectangle(GL_NEAREST);

  struct Cap {
    GLenum cap;
    bool on;
  };
  const Cap caps[] = {{GL_LIGHTING, true},     {GL_DEPTH_TEST, true},
                      {GL_FOG, true},          {GL_TEXTURE_2D, true},
                      {GL_BLEND, false},       {GL_TEXTURE_RECTANGLE_NV, false},
                      {GL_CULL_FACE, true}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureLatch = false;
    for (const Cap& cap : caps) cap.on ? glEnable(cap.cap) : glDisable(cap.cap);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.2f, 0.3f, 0.4f, 0.5f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, 4.0 / 3.0, 0.1, 256);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    glRotated(30, 0, 1, 0);
    const auto modelViewBefore = Matrix(GL_MODELVIEW_MATRIX);
    const auto projectionBefore = Matrix(GL_PROJECTION_MATRIX);
    previous.Bind();
    GLint texture2dBefore = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2dBefore);

    c.run();

    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (const Cap& cap : caps)
      EXPECT_EQ(glIsEnabled(cap.cap) == GL_TRUE, cap.on) << "capability 0x" << std::hex << cap.cap;

    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    if (c.draws) {
      EXPECT_EQ(src, GL_ONE);
      EXPECT_EQ(dst, GL_ONE);
      for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(colour[i], 1.0f) << "colour " << i;
    } else {
      EXPECT_EQ(src, GL_SRC_ALPHA);
      EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
      EXPECT_FLOAT_EQ(colour[0], 0.2f);
      EXPECT_FLOAT_EQ(colour[3], 0.5f);
    }

    GLint mode = 0, modelViewDepth = 0, projectionDepth = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelViewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(modelViewDepth, 1);
    EXPECT_EQ(projectionDepth, 1);
    ExpectMatrixNear(Matrix(GL_PROJECTION_MATRIX), projectionBefore, "projection");

    std::array<double, 16> expected = modelViewBefore;
    if (c.modelView != ModelView::Unchanged) {
      glPushMatrix();
      glLoadIdentity();
      if (c.modelView == ModelView::SpriteCamera) {
        gluLookAt(0, 0, -4, 0, 0, 0, 0, 1, 0);
        glTranslated(0.5, -0.25, 0);
      }
      expected = Matrix(GL_MODELVIEW_MATRIX);
      glPopMatrix();
    }
    ExpectMatrixNear(Matrix(GL_MODELVIEW_MATRIX), expected, "model-view");

    const GLuint wantBound = c.bound == Bound::CopyA   ? ScreenCopyA->name
                             : c.bound == Bound::CopyB ? ScreenCopyB->name
                                                       : previous.name;
    EXPECT_EQ(BoundRectangle(), wantBound);
    GLint texture2dAfter = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2dAfter);
    EXPECT_EQ(static_cast<GLuint>(texture2dAfter),
              c.modelView == ModelView::SpriteCamera ? sprite.name
                                                     : static_cast<GLuint>(texture2dBefore));
  }
  previous.Release();
  sprite.Release();
}

TEST_F(ScreenEffectsTest, SpriteStackShowsTheTextureUprightAtItsPlaceAtFullBrightness) {
  // Red left half, blue right half; linear filtering blends only around the middle.
  Texture sprite;
  sprite.CreateBlank(4, 4, GL_RGB);
  for (int i = 0; i < 16; ++i) {
    const bool left = i % 4 < 2;
    sprite.pixels[i * 3 + 0] = left ? 255 : 0;
    sprite.pixels[i * 3 + 2] = left ? 0 : 255;
  }
  sprite.Upload(false);

  struct Case {
    double x, y, scale;
  };
  const Case cases[] = {{0, 0, 1}, {0.5, -0.25, 1}, {-0.4, 0.3, 0.5}};
  // The front layer sits at distance 4 under a 45° field of view: 300 / (4 tan 22.5°) px a unit.
  const double pxPerUnit = (height / 2.0) / (4 * std::tan(22.5 * 3.141592653589793 / 180));
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x) + " y " + std::to_string(c.y));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45, static_cast<double>(width) / height, 0.1, 256);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    Fill({0, 0, 0});
    DrawSpriteStack(c.x, c.y, c.scale, 0, 8, &sprite);
    glDisable(GL_TEXTURE_2D);

    // The camera looks along +z, so +x lands left of the centre.
    const double cx = width / 2.0 - c.x * pxPerUnit, cy = height / 2.0 + c.y * pxPerUnit;
    const double halfW = c.scale * pxPerUnit, halfH = 0.5 * c.scale * pxPerUnit;
    const auto frame = ReadFrame(width, height);
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t* p = &frame[(static_cast<size_t>(y) * width + x) * 4];
        if (p[0] + p[1] + p[2] == 0) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    // The front layer is the largest and does not sway; the others lie inside it.
    EXPECT_NEAR(minX, cx - halfW, 3);
    EXPECT_NEAR(maxX, cx + halfW, 3);
    EXPECT_NEAR(minY, cy - halfH, 3);
    EXPECT_NEAR(maxY, cy + halfH, 3);
    // Eight layers at 1/8 add up to the texture itself (each layer rounds: allow ±8).
    const int qx = static_cast<int>(halfW / 2), my = static_cast<int>(cy);
    EXPECT_TRUE(PixelNear(static_cast<int>(cx) - qx, my, {255, 0, 0}, 8)) << "left half red";
    EXPECT_TRUE(PixelNear(static_cast<int>(cx) + qx, my, {0, 0, 255}, 8)) << "right half blue";
  }
  sprite.Release();
}
