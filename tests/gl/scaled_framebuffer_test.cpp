// The offscreen framebuffer the show draws into when it is scaled onto a screen of another size:
// what is drawn and read back stays at the show's size, and each present fills the screen with
// the picture, aspect kept, between black bars, touching no state the show relies on.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/gl.h"
#include "platform/gl_proc.h"
#include "platform/scaled_framebuffer.h"
#include "tests/support/gl_fixture.h"

using ScaledFramebufferTest = GlTest;

namespace {

using Pixel = std::array<uint8_t, 4>;
constexpr Pixel kRed = {255, 0, 0, 255}, kBlue = {0, 0, 255, 255}, kYellow = {255, 255, 0, 255},
                kWhite = {255, 255, 255, 255}, kBlack = {0, 0, 0, 255};

GLint Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

void BindForReading(GLuint framebuffer) {
  auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(platform::GetGLProcAddress("glBindFramebuffer"));
  bind(GL_READ_FRAMEBUFFER, framebuffer);
}

// The picture of the show, drawn with the scissor as scenes do: red and blue below, yellow and
// white above; the scissor is left on, around the top right.
void DrawQuarters(int w, int h) {
  glEnable(GL_SCISSOR_TEST);
  const struct {
    int x, y;
    float r, g, b;
  } quarters[] = {{0, 0, 1, 0, 0}, {1, 0, 0, 0, 1}, {0, 1, 1, 1, 0}, {1, 1, 1, 1, 1}};
  for (const auto& q : quarters) {
    glScissor(q.x * w / 2, q.y * h / 2, w / 2, h / 2);
    ClearTo(q.r, q.g, q.b);
  }
}

}  // namespace

TEST_F(ScaledFramebufferTest, TheShowDrawsAndReadsAtItsOwnSize) {
  CreateContext(400, 200);  // the screen
  platform::ScaledFramebuffer framebuffer;
  ASSERT_TRUE(framebuffer.Create(100, 100));
  EXPECT_EQ(Integer(GL_DEPTH_BITS), 24);
  EXPECT_EQ(Integer(GL_STENCIL_BITS), 8);
  EXPECT_EQ(Integer(GL_ALPHA_BITS), 8);
  DrawQuarters(100, 100);
  glDisable(GL_SCISSOR_TEST);
  const std::vector<uint8_t> frame = ReadFrame(100, 100);
  EXPECT_EQ(ReadPixel(10, 10), kRed);
  EXPECT_EQ(ReadPixel(90, 10), kBlue);
  EXPECT_EQ(ReadPixel(10, 90), kYellow);
  EXPECT_EQ(ReadPixel(90, 90), kWhite);

  // The screen copies of the effects take the whole frame from the framebuffer.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_RECTANGLE_NV, texture);
  glCopyTexImage2D(GL_TEXTURE_RECTANGLE_NV, 0, GL_RGBA8, 0, 0, 100, 100, 0);
  std::vector<uint8_t> copied(frame.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_RECTANGLE_NV, 0, GL_RGBA, GL_UNSIGNED_BYTE, copied.data());
  EXPECT_EQ(copied, frame);
  glDeleteTextures(1, &texture);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  framebuffer.Destroy();
  EXPECT_EQ(Integer(GL_DRAW_FRAMEBUFFER_BINDING), 0);
  EXPECT_EQ(Integer(GL_READ_FRAMEBUFFER_BINDING), 0);
}

TEST_F(ScaledFramebufferTest, PresentFillsTheScreenBetweenBarsAndPutsEverythingBack) {
  CreateContext(400, 200);
  ClearTo(0, 1, 0);  // leftovers on the screen, where the bars go
  platform::ScaledFramebuffer framebuffer;
  ASSERT_TRUE(framebuffer.Create(100, 100));
  const GLint drawn = Integer(GL_DRAW_FRAMEBUFFER_BINDING);
  ASSERT_NE(drawn, 0);
  DrawQuarters(100, 100);
  glClearColor(0, 1, 0, 1);
  glColorMask(GL_TRUE, GL_TRUE, GL_FALSE, GL_TRUE);

  framebuffer.Present(400, 200);

  // What the show had set is still set, and it still draws into and reads from its framebuffer.
  EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  std::array<GLint, 4> box{};
  glGetIntegerv(GL_SCISSOR_BOX, box.data());
  EXPECT_EQ(box, (std::array<GLint, 4>{50, 50, 50, 50}));
  std::array<GLboolean, 4> mask{};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask.data());
  EXPECT_EQ(mask, (std::array<GLboolean, 4>{GL_TRUE, GL_TRUE, GL_FALSE, GL_TRUE}));
  std::array<GLfloat, 4> clear{};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear.data());
  EXPECT_EQ(clear, (std::array<GLfloat, 4>{0, 1, 0, 1}));
  EXPECT_EQ(Integer(GL_DRAW_FRAMEBUFFER_BINDING), drawn);
  EXPECT_EQ(Integer(GL_READ_FRAMEBUFFER_BINDING), drawn);

  // The screen: 200 × 200 of picture in the middle, the right way up, 100 pixels of black on
  // either side.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  BindForReading(0);
  const struct {
    int y;
    Pixel left, right;
  } rows[] = {{0, kRed, kBlue}, {98, kRed, kBlue}, {101, kYellow, kWhite}, {199, kYellow, kWhite}};
  for (const auto& row : rows) {
    EXPECT_EQ(ReadPixel(0, row.y), kBlack) << row.y;
    EXPECT_EQ(ReadPixel(99, row.y), kBlack) << row.y;
    EXPECT_EQ(ReadPixel(101, row.y), row.left) << row.y;
    EXPECT_EQ(ReadPixel(198, row.y), row.left) << row.y;
    EXPECT_EQ(ReadPixel(201, row.y), row.right) << row.y;
    EXPECT_EQ(ReadPixel(298, row.y), row.right) << row.y;
    EXPECT_EQ(ReadPixel(300, row.y), kBlack) << row.y;
    EXPECT_EQ(ReadPixel(399, row.y), kBlack) << row.y;
  }
  BindForReading(drawn);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
