// The levels made without a context must be the ones gluBuild2DMipmaps uploads, byte for byte,
// on every level down to 1 × 1: for sides that are powers of two and for sides GLU scales first.
#include "assets/mipmap_chain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "assets/mipmap_scale.h"
#include "tests/support/gl_fixture.h"

namespace {

class MipmapChainTest : public GlTest {};

std::vector<uint8_t> RandomPicture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (auto& byte : rgb) byte = static_cast<uint8_t>(random());
  return rgb;
}

// A smooth picture with hard edges, closer to the show's than noise: sums land on every fraction.
std::vector<uint8_t> GradientPicture(int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(x * 255 / width);
      p[1] = static_cast<uint8_t>(y * 255 / height);
      p[2] = (x / 7 + y / 5) % 2 ? 255 : 0;
    }
  return rgb;
}

void ExpectSameAsGlu(const std::vector<uint8_t>& picture, int w, int h) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLuint names[2];
  glGenTextures(2, names);
  glBindTexture(GL_TEXTURE_2D, names[0]);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
  const auto expected = ReadTextureLevels(names[0]);

  glBindTexture(GL_TEXTURE_2D, names[1]);
  const MipmapChain chain = MakeMipmapChain(picture.data(), w, h);
  UploadMipmapChain(chain);
  const auto actual = ReadTextureLevels(names[1]);
  for (const MipmapLevel& level : chain.levels) {
    size_t translucent = 0;
    for (size_t i = 3; i < level.rgba.size(); i += 4) translucent += level.rgba[i] != 255;
    EXPECT_EQ(translucent, 0u) << level.width << " x " << level.height;
  }

  ASSERT_EQ(expected.size(), chain.levels.size());
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t level = 0; level < expected.size(); ++level) {
    ASSERT_EQ(expected[level].size(), actual[level].size()) << "level " << level;
    size_t differing = 0;
    for (size_t i = 0; i < expected[level].size(); ++i) differing += expected[level][i] != actual[level][i];
    EXPECT_EQ(differing, 0u) << "level " << level << " of " << expected[level].size() << " bytes";
  }
  glDeleteTextures(2, names);
}

TEST_F(MipmapChainTest, LevelsEqualGluBuild2DMipmapsForPowerOfTwoSides) {
  const int shapes[][2] = {{512, 512}, {512, 256}, {256, 512}, {128, 1}, {1, 64}, {2, 2}, {8, 2}, {1, 1}};
  unsigned seed = 1;
  for (const auto& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape[0] << " x " << shape[1]);
    ExpectSameAsGlu(RandomPicture(shape[0], shape[1], seed++), shape[0], shape[1]);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The show's paintings (448 × 320 → 512 × 256) and end logo (768 × 256 → 1024 × 256), and shapes
// that take the filter's other paths: shrinking both ways, stretching both ways, one side only.
TEST_F(MipmapChainTest, ScaledLevelsEqualGluBuild2DMipmaps) {
  const int shapes[][2] = {{448, 320}, {768, 256}, {100, 60}, {300, 200}, {5, 3}, {3, 7}, {640, 1}, {1, 96}, {33, 17}};
  unsigned seed = 100;
  for (const auto& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape[0] << " x " << shape[1]);
    ExpectSameAsGlu(RandomPicture(shape[0], shape[1], seed++), shape[0], shape[1]);
    ExpectSameAsGlu(GradientPicture(shape[0], shape[1]), shape[0], shape[1]);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What the opaque RGBA levels are for: drawn minified through the show's GL_MODULATE, with a
// translucent colour and blending on, they give the very frame GLU's RGB texture gives.
TEST_F(MipmapChainTest, OpaqueLevelsDrawLikeGlusTexture) {
  const int w = 448, h = 320;  // scaled first, like the show's paintings
  const std::vector<uint8_t> picture = GradientPicture(w, h);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLuint names[2];
  glGenTextures(2, names);
  glBindTexture(GL_TEXTURE_2D, names[0]);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
  glBindTexture(GL_TEXTURE_2D, names[1]);
  UploadMipmapChain(MakeMipmapChain(picture.data(), w, h));

  std::vector<uint8_t> frames[2];
  for (int i = 0; i < 2; ++i) {
    ClearTo(0.2f, 0.3f, 0.4f);
    glBindTexture(GL_TEXTURE_2D, names[i]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(0.9f, 0.7f, 0.5f, 0.6f);
    glBegin(GL_QUADS);  // about 90 × 45 pixels: the small levels are sampled
    glTexCoord2f(0, 0), glVertex2f(-0.9f, -0.9f);
    glTexCoord2f(1, 0), glVertex2f(-0.675f, -0.9f);
    glTexCoord2f(1, 1), glVertex2f(-0.675f, -0.75f);
    glTexCoord2f(0, 1), glVertex2f(-0.9f, -0.75f);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    frames[i] = ReadFrame(width, height);
  }
  EXPECT_TRUE(frames[0] == frames[1]);
  EXPECT_NE(ReadPixel(60, 40), ReadPixel(5, 5));  // the quad was drawn
  glDeleteTextures(2, names);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(MipmapScale, SidesGluPicks) {
  const int cases[][2] = {{1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {7, 8}, {100, 128}, {320, 256},
                          {384, 512}, {448, 512}, {512, 512}, {767, 512}, {768, 1024}, {1023, 1024}};
  for (const auto& c : cases) EXPECT_EQ(GluPowerOfTwoSide(c[0]), c[1]) << c[0];
  EXPECT_EQ(GluPowerOfTwoSide(0), -1);
}

TEST(MipmapChainRules, ChainsAndTheLimit) {
  const std::vector<uint8_t> rgb(448 * 320 * 3, 7);
  const MipmapChain scaled = MakeMipmapChain(rgb.data(), 448, 320);
  EXPECT_EQ(scaled.width, 512);
  EXPECT_EQ(scaled.height, 256);
  EXPECT_TRUE(scaled.scaled);
  EXPECT_EQ(scaled.levels.size(), 10u);  // 512 × 256 … 1 × 1
  EXPECT_EQ(scaled.levels[0].rgba.size(), 512u * 256 * 4);
  EXPECT_TRUE(MipmapChainApplies(scaled, 16384));
  EXPECT_FALSE(MipmapChainApplies(scaled, 256));

  const MipmapChain own = MakeMipmapChain(rgb.data(), 256, 256);
  EXPECT_FALSE(own.scaled);
  EXPECT_EQ(own.levels.size(), 9u);  // 256 × 256 … 1 × 1

  EXPECT_FALSE(MipmapChainApplies(MakeMipmapChain(nullptr, 4, 4), 16384));
  EXPECT_FALSE(MipmapChainApplies(MakeMipmapChain(rgb.data(), 0, 4), 16384));
  EXPECT_TRUE(MipmapChainApplies(MakeMipmapChain(rgb.data(), 1, 1), 16384));
}

}  // namespace
