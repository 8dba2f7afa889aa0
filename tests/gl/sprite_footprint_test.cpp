// The sprite stack's scissor: outside the footprint of a picture's lit texels the layers add
// nothing, so drawing through it leaves the frame as it was; where it cannot know (fog on, a lit
// texel at the edge the repeat wraps round) it covers the whole quad or declines.
#include <gtest/gtest.h>

#include <vector>

#include "assets/texture.h"
#include "base/gl.h"
#include "base/speed_switches.h"
#include "render/screen_effects.h"
#include "render/sprite_footprint.h"
#include "tests/support/gl_fixture.h"

namespace {

class SpriteFootprintTest : public GlTest {
 protected:
  void SetUp() override {
    CreateContext(320, 240);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 320.0 / 240.0, 0.1, 256.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);  // as the show runs
  }
  void TearDown() override {
    SpeedSwitch.spriteStackScissor = true;
    GlTest::TearDown();
  }

  // A 64 × 32 mipmapped picture, black but for a lit block of texels [x0, x1] × [y0, y1].
  static void MakePicture(Texture& texture, int x0, int x1, int y0, int y1) {
    texture.CreateBlank(64, 32, GL_RGB);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (int c = 0; c < 3; ++c) texture.pixels[(y * 64 + x) * 3 + c] = static_cast<uint8_t>(120 + 40 * c);
    texture.Upload(true);
  }

  // The stack's own camera and translation, as DrawSpriteStack sets them before its layers.
  static WindowRect Footprint(const Texture& texture, double x, double y, double scale, bool* known) {
    glLoadIdentity();
    gluLookAt(0, 0, -4, 0, 0, 0, 0, 1, 0);
    glTranslated(x, y, 0);
    texture.Bind();
    WindowRect rect;
    *known = SpriteStackFootprint(texture, scale, 0.7, 8, &rect);
    glLoadIdentity();
    return rect;
  }

  // The stack drawn over a grey frame, with or without the scissor.
  static std::vector<uint8_t> Drawn(const Texture& texture, double x, double y, double scale, bool scissor) {
    SpeedSwitch.spriteStackScissor = scissor;
    ClearTo(0.3f, 0.4f, 0.5f);
    DrawSpriteStack(x, y, scale, 0.7, 8, &texture);
    SpeedSwitch.spriteStackScissor = true;
    return ReadFrame(320, 240);
  }
};

TEST_F(SpriteFootprintTest, LitTexelsBoxTheNonBlackOnes) {
  Texture picture, black;
  MakePicture(picture, 20, 40, 10, 14);
  const TexelBox box = LitTexels(picture);
  EXPECT_EQ(box.x0, 20);
  EXPECT_EQ(box.x1, 40);
  EXPECT_EQ(box.y0, 10);
  EXPECT_EQ(box.y1, 14);
  black.CreateBlank(64, 32, GL_RGB);
  black.Upload(true);
  EXPECT_TRUE(LitTexels(black).Empty());
  bool known = false;
  const WindowRect none = Footprint(black, 0, 0, 1, &known);
  EXPECT_TRUE(known);
  EXPECT_EQ(none.width * none.height, 0);
  picture.Release();
  black.Release();
}

// A lit block in the middle: the footprint is smaller than the quad, and the frame drawn through
// it is the frame drawn whole, at three sizes (magnified, about 1:1, minified).
TEST_F(SpriteFootprintTest, ScissoredStackDrawsTheSameFrame) {
  Texture picture;
  MakePicture(picture, 24, 38, 12, 18);
  for (double scale : {2.0, 0.5, 0.1}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    bool known = false;
    const WindowRect rect = Footprint(picture, 0.3, 0.2, scale, &known);
    ASSERT_TRUE(known);
    EXPECT_GT(rect.width * rect.height, 0);
    EXPECT_LT(rect.width * rect.height, 320 * 240);
    const std::vector<uint8_t> whole = Drawn(picture, 0.3, 0.2, scale, false);
    const std::vector<uint8_t> cut = Drawn(picture, 0.3, 0.2, scale, true);
    EXPECT_EQ(whole, cut);
    ClearTo(0.3f, 0.4f, 0.5f);
    EXPECT_NE(whole, ReadFrame(320, 240)) << "the stack adds light";
  }
  picture.Release();
}

// A lit texel at an edge: the repeat wrap samples it from the opposite edge too, so the footprint
// takes that whole side of the quad; and the frames still agree.
TEST_F(SpriteFootprintTest, LitEdgeTakesTheWholeSide) {
  Texture picture;
  MakePicture(picture, 0, 3, 12, 18);
  bool known = false;
  const WindowRect edge = Footprint(picture, 0, 0, 1, &known);
  ASSERT_TRUE(known);
  Texture middle;
  MakePicture(middle, 30, 33, 12, 18);
  const WindowRect inner = Footprint(middle, 0, 0, 1, &known);
  EXPECT_GT(edge.width, 3 * inner.width);
  EXPECT_EQ(Drawn(picture, 0, 0, 1, false), Drawn(picture, 0, 0, 1, true));
  picture.Release();
  middle.Release();
}

// Where a black texel would still add something, no footprint is offered: with fog on (the fog's
// colour), with 2D texturing off (the plain grey quad), with the texture adding to the colour.
TEST_F(SpriteFootprintTest, DeclinesWhereBlackStillAdds) {
  Texture picture;
  MakePicture(picture, 24, 38, 12, 18);
  bool known = true;
  glEnable(GL_FOG);
  Footprint(picture, 0, 0, 1, &known);
  EXPECT_FALSE(known) << "fog";
  glDisable(GL_FOG);
  glDisable(GL_TEXTURE_2D);
  Footprint(picture, 0, 0, 1, &known);
  EXPECT_FALSE(known) << "untextured";
  EXPECT_EQ(Drawn(picture, 0, 0, 1, false), Drawn(picture, 0, 0, 1, true));
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
  Footprint(picture, 0, 0, 1, &known);
  EXPECT_FALSE(known) << "texture added";
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  picture.Release();
}

}  // namespace
