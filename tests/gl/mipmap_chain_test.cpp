// The mipmap levels made without a context must be the ones gluBuild2DMipmaps uploads, byte for
// byte, on every level down to 1 × 1.
#include "assets/mipmap_chain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/gl_fixture.h"

namespace {

class MipmapChainTest : public GlTest {};

std::vector<uint8_t> RandomPicture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (auto& byte : rgb) byte = static_cast<uint8_t>(random());
  return rgb;
}

TEST_F(MipmapChainTest, LevelsEqualGluBuild2DMipmapsForEveryPowerOfTwoShape) {
  const int shapes[][2] = {{512, 512}, {512, 256}, {256, 512}, {128, 1}, {1, 64}, {2, 2}, {8, 2}, {1, 1}};
  unsigned seed = 1;
  for (const auto& shape : shapes) {
    const int w = shape[0], h = shape[1];
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const std::vector<uint8_t> picture = RandomPicture(w, h, seed++);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    GLuint names[2];
    glGenTextures(2, names);
    glBindTexture(GL_TEXTURE_2D, names[0]);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    const auto expected = ReadTextureLevels(names[0]);

    glBindTexture(GL_TEXTURE_2D, names[1]);
    const std::vector<MipmapLevel> chain = MakeMipmapChain(picture.data(), w, h);
    UploadMipmapChain(picture.data(), w, h, chain);
    const auto actual = ReadTextureLevels(names[1]);

    ASSERT_EQ(expected.size(), chain.size() + 1);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t level = 0; level < expected.size(); ++level)
      EXPECT_EQ(expected[level], actual[level]) << "level " << level;
    glDeleteTextures(2, names);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(MipmapChainRules, AppliesOnlyToPowerOfTwoSidesWithinTheLimit) {
  EXPECT_TRUE(MipmapChainApplies(512, 256, 16384));
  EXPECT_TRUE(MipmapChainApplies(1, 1, 16384));
  EXPECT_FALSE(MipmapChainApplies(448, 320, 16384));
  EXPECT_FALSE(MipmapChainApplies(768, 256, 16384));
  EXPECT_FALSE(MipmapChainApplies(0, 256, 16384));
  EXPECT_FALSE(MipmapChainApplies(1024, 1024, 512));
  EXPECT_TRUE(MakeMipmapChain(nullptr, 4, 4).empty());
  const uint8_t rgb[3 * 6] = {};
  EXPECT_TRUE(MakeMipmapChain(rgb, 3, 2).empty());
}

}  // namespace
