// FrameHistory on an 800 × 600 pbuffer: slot creation, the ring order, the averaged picture, the
// state Draw leaves behind and the clean-up. Pixel checks allow ±2 for 8-bit rounding.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/texture.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/frame_history.h"
#include "tests/support/gl_fixture.h"

namespace {

using Rgb = std::array<int, 3>;
using FrameHistoryTest = GlTest;

// Takes 8-bit levels, so 180 goes in as 180/255 and reads back as 180; the exact texel comparisons
// below rely on this.
void Fill(Rgb c) { ClearTo(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f); }

// Reads the whole texture back to return one texel without its alpha, and leaves t bound to the
// rectangle target. x and y must lie inside the texture; at 800 wide, texel (400, 300) starts at
// byte (300 * 800 + 400) * 4 = 961600.
Rgb Texel(const Texture& t, int x, int y) {
  std::vector<uint8_t> texels(static_cast<size_t>(t.width) * t.height * 4);
  t.Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_RECTANGLE_NV, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  const uint8_t* p = &texels[(static_cast<size_t>(y) * t.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// Counts the pixels of the whole frame further than ±2 from `expected` in any channel.
int PixelsOff(int width, int height, Rgb expected) {
  const auto frame = ReadFrame(width, height);
  int off = 0;
  for (size_t i = 0; i < frame.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      if (std::abs(frame[i + c] - expected[c]) > 2) {
        ++off;
        // Stops at the first bad channel, so a pixel wrong in all three still counts once.
        break;
      }
  return off;
}

}  // namespace

TEST_F(FrameHistoryTest, MakesTheTruncatedCountOfScreenSizeLinearSlots) {
  struct Case {
    double requested;
    uint32_t slots;
  };
  // The fraction is dropped, not rounded, so 8.9 gives 8 and 0.5 gives 0. A negative request must
  // also end at 0 and not wrap round to a huge unsigned count.
  const Case cases[] = {{8.0, 8}, {8.9, 8}, {1.0, 1}, {0.5, 0}, {-3.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("requested " + std::to_string(c.requested));
    FrameHistory history(c.requested);
    EXPECT_EQ(history.slotCount, c.slots);
    ASSERT_EQ(history.slot.size(), c.slots);
    EXPECT_EQ(history.nextSlot, 0u);
    EXPECT_TRUE(glIsList(history.displayList));
    for (const auto& slot : history.slot) {
      EXPECT_EQ(slot->target, static_cast<GLenum>(GL_TEXTURE_RECTANGLE_NV));
      // The queries below answer for whichever texture is bound, so each slot is bound first.
      slot->Bind();
      GLint w = 0, h = 0, filter = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_NV, 0, GL_TEXTURE_WIDTH, &w);
      glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_NV, 0, GL_TEXTURE_HEIGHT, &h);
      glGetTexParameteriv(GL_TEXTURE_RECTANGLE_NV, GL_TEXTURE_MIN_FILTER, &filter);
      EXPECT_EQ(w, width);
      EXPECT_EQ(h, height);
      EXPECT_EQ(filter, GL_LINEAR);
      EXPECT_EQ(Texel(*slot, 10, 10), (Rgb{0, 0, 0}));  // black until captured
    }
  }
}

TEST_F(FrameHistoryTest, NinthCaptureWritesSlotZeroAgain) {
  FrameHistory history(8);
  for (uint32_t i = 0; i < 9; ++i) {
    EXPECT_EQ(history.nextSlot, i % 8);
    // Every capture gets its own red level, 20 for the first up to 180 for the ninth, so a texel
    // tells which capture its slot holds.
    const int level = static_cast<int>(20 * (i + 1));
    Fill({level, 0, 0});
    history.Capture();
  }
  EXPECT_EQ(history.nextSlot, 1u);
  EXPECT_EQ(Texel(*history.slot[0], 400, 300)[0], 180);  // the ninth frame
  EXPECT_EQ(Texel(*history.slot[1], 400, 300)[0], 40);   // still the second
  EXPECT_EQ(Texel(*history.slot[7], 400, 300)[0], 160);  // the eighth
}

TEST_F(FrameHistoryTest, DrawAfterAFirstCaptureShowsOneEighthOfIt) {
  FrameHistory history(8);
  Fill({255, 255, 255});
  history.Capture();
  Fill({0, 200, 0});  // whatever is on screen is replaced, not added to
  history.Draw();
  // One white slot and seven black ones average to 255 / 8 = 31.875. Adding to the screen instead
  // would leave green near 232.
  EXPECT_EQ(PixelsOff(width, height, {32, 32, 32}), 0);
}

TEST_F(FrameHistoryTest, DrawAveragesTheLastEightCaptures) {
  struct Case {
    int captures;
  };
  // Fewer captures than slots leave black slots in the average; more push the oldest out.
  const Case cases[] = {{3}, {8}, {11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.captures) + " captures");
    FrameHistory history(8);
    std::array<int, 3> sum{};
    for (int k = 0; k < c.captures; ++k) {
      // No two captures share a colour, so averaging the wrong ones shifts the result. Up to k =
      // 10 the channels stay within 0 to 255: red reaches 88 and green falls to 80.
      const Rgb colour{8 * (k + 1), 240 - 16 * k, k % 2 ? 128 : 0};
      Fill(colour);
      history.Capture();
      // With 11 captures only k = 3 to 10 count; with 3 the bound is -5, so all of them do.
      if (k >= c.captures - 8)
        for (int ch = 0; ch < 3; ++ch) sum[ch] += colour[ch];
    }
    history.Draw();
    // The divisor stays 8 even when fewer slots are filled: three captures sum to (48, 672, 128)
    // and give (6, 84, 16).
    EXPECT_EQ(PixelsOff(width, height, {sum[0] / 8, sum[1] / 8, sum[2] / 8}), 0);
  }
}

TEST_F(FrameHistoryTest, DrawLeavesIdentityModelViewOneOneBlendWhiteAndTheLastSlotBound) {
  FrameHistory history(8);
  const GLenum caps[] = {GL_LIGHTING, GL_DEPTH_TEST, GL_FOG, GL_TEXTURE_2D};
  // The starting state is set to differ from what is expected afterwards, or to be recognisable if
  // kept, so a check cannot pass on leftovers.
  for (GLenum cap : caps) glEnable(cap);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_RECTANGLE_NV);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor3f(0.2f, 0.3f, 0.4f);
  glMatrixMode(GL_PROJECTION);
  gluPerspective(45, 4.0 / 3.0, 0.1, 256);
  std::array<double, 16> projectionBefore{};
  glGetDoublev(GL_PROJECTION_MATRIX, projectionBefore.data());
  glMatrixMode(GL_MODELVIEW);
  glTranslated(1, 2, 3);

  history.Draw();

  // GL keeps an error flag until it is read, so this also covers the set-up calls above.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  for (GLenum cap : caps) EXPECT_TRUE(glIsEnabled(cap)) << "capability 0x" << std::hex << cap;
  // Capabilities and projection must come back as they were, whereas the blend function, colour
  // and model-view matrix keep the values Draw gives them.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_NV));
  GLint src = 0, dst = 0, mode = 0, bound = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_ONE);
  EXPECT_EQ(dst, GL_ONE);
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(colour[i], 1.0f);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  std::array<double, 16> modelView{}, projection{};
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
  glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
  for (int i = 0; i < 16; ++i) {
    // Elements 0, 5, 10 and 15 are the diagonal; the translation by (1, 2, 3) must be gone.
    EXPECT_DOUBLE_EQ(modelView[i], i % 5 == 0 ? 1.0 : 0.0) << "model-view element " << i;
    EXPECT_NEAR(projection[i], projectionBefore[i], 1e-9) << "projection element " << i;
  }
  glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_NV, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), history.slot.back()->name);
}

TEST_F(FrameHistoryTest, DestructionFreesTheSlotsAndTheList) {
  std::vector<GLuint> names;
  GLuint list = 0;
  {
    FrameHistory history(8);
    // The names are copied out because the slots no longer exist once the inner scope has
    // destroyed the history.
    for (const auto& slot : history.slot) names.push_back(slot->name);
    list = history.displayList;
  }
  for (GLuint name : names) EXPECT_FALSE(glIsTexture(name)) << "texture " << name;
  EXPECT_FALSE(glIsList(list));
}

TEST_F(FrameHistoryTest, EmptyHistoryCapturesNothingAndDrawsBlack) {
  FrameHistory history(0);
  // A coloured screen shows that Draw replaces the picture even with no slot to add.
  Fill({200, 100, 50});
  history.Capture();
  EXPECT_EQ(history.nextSlot, 0u);
  history.Draw();
  EXPECT_EQ(PixelsOff(width, height, {0, 0, 0}), 0);
}
