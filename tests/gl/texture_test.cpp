/*
 * Exercises a Texture from its blank pixel buffer through upload and frame-buffer copies to its
 * release. The blank-buffer test uses no GL fixture, as it reads only memory; the others run on
 * the fixture's context and mostly read their results back from GL. Those queries name a target,
 * not a texture, so they depend on the upload or copy leaving its texture bound.
 */
#include <gtest/gtest.h>

#include "assets/texture.h"
#include "base/renderer_kind.h"
#include "tests/support/gl_fixture.h"

using TextureTest = GlTest;

TEST(TextureBlank, FourChannelIsOpaqueBlackAndOtherFormatsAreZero) {
  Texture rgba;
  rgba.CreateBlank(2, 1, GL_RGBA);
  ASSERT_EQ(rgba.pixelCount, 2u);
  const uint8_t expected[] = {0, 0, 0, 255, 0, 0, 0, 255};
  EXPECT_EQ(0, memcmp(rgba.pixels, expected, sizeof expected));

  Texture lum;
  lum.CreateBlank(2, 2, GL_LUMINANCE);
  // One byte per luminance texel, so 2 × 2 gives 4 bytes; the RGB case below has 3 × 1 × 3 = 9.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lum.pixels[i], 0);

  Texture rgb;
  rgb.CreateBlank(3, 1, GL_RGB);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(rgb.pixels[i], 0);
}

TEST_F(TextureTest, ReleaseOfNeverUploadedTextureDeletesNoName) {
  GLuint marker;
  glGenTextures(1, &marker);  // would be deleted by a Release that passed name 0 wrongly
  Texture t;
  t.CreateBlank(4, 4, GL_RGB);
  t.Release();
  EXPECT_EQ(t.pixels, nullptr);
  EXPECT_EQ(t.name, 0u);
  glBindTexture(GL_TEXTURE_2D, marker);
  EXPECT_TRUE(glIsTexture(marker));
}

TEST_F(TextureTest, RectangleCopyFromFrameBufferHoldsTheFrame) {
  Texture copy;
  copy.CreateBlank(width, height, GL_RGBA);
  copy.UploadRectangle(GL_NEAREST);
  EXPECT_EQ(copy.target, static_cast<GLenum>(GL_TEXTURE_RECTANGLE_NV));
  ClearTo(0.0f, 1.0f, 0.0f);
  copy.CopyFromFrameBuffer(0, 0, width, height);
  // glGetTexImage below reads whichever rectangle texture is bound, so this also proves that the
  // readback comes from the copy.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_NV, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), copy.name);
  std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
  glGetTexImage(GL_TEXTURE_RECTANGLE_NV, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The clear gave the whole frame one colour, so the first texel's green and red bytes can stand
  // for the rest.
  EXPECT_EQ(texels[1], 255);
  EXPECT_EQ(texels[0], 0);
  copy.Release();
}

TEST_F(TextureTest, MipmappedUploadSetsTrilinearAnisotropyAndLodBias) {
  Texture t;
  t.CreateBlank(8, 8, GL_RGB);
  t.Upload(true);
  EXPECT_EQ(t.target, static_cast<GLenum>(GL_TEXTURE_2D));
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
  GLfloat aniso = 0, bias = 0;
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
  // The expected value depends on the renderer running the test, so it is asked for; the hardware
  // value is then checked on any machine.
  EXPECT_FLOAT_EQ(aniso, PictureAnisotropy(OnSoftwareRenderer()));
  EXPECT_FLOAT_EQ(PictureAnisotropy(false), 2.0f);  // what a hardware renderer samples with
  // The bias belongs to the texture unit's environment, not to the texture object, hence the
  // different query.
  glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, &bias);
  EXPECT_FLOAT_EQ(bias, 1.0f);
  GLint w1 = 0;
  // Widths halve per level, 8, 4, 2, 1, so level 3 is the last.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &w1);
  EXPECT_EQ(w1, 1);  // the full mipmap chain exists
  t.Release();
}

// The 512 × 512 corner copy: a window at least that large gives exactly its lower-left square; a
// smaller one gives what lies inside the window and opaque black for the rest, never undefined
// texels from outside it.
TEST_F(TextureTest, CornerCopyTakesWhatLiesInsideTheWindowAndBlackBeyond) {
  struct Case {
    // In turn: larger than the square, exactly its size, too low, too narrow, and too small both
    // ways.
    int width, height;
  } cases[] = {{800, 600}, {512, 512}, {640, 400}, {400, 600}, {320, 240}};
  for (const Case& c : cases) {
    CreateContext(c.width, c.height);
    Texture target;
    target.CreateBlank(512, 512, GL_RGBA);
    target.Upload(false);
    // Stale contents that must not survive outside the window.
    ClearTo(1, 0, 0);
    target.CopyFromWindowCorner(512, 512, c.width, c.height);
    ClearTo(0, 1, 0);
    target.CopyFromWindowCorner(512, 512, c.width, c.height);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::vector<uint8_t> texels(512 * 512 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Mismatches are counted so that a bad copy gives one failure per window size, not up to
    // 262144.
    int wrong = 0;
    for (int y = 0; y < 512; ++y)
      for (int x = 0; x < 512; ++x) {
        const uint8_t* p = &texels[(static_cast<size_t>(y) * 512 + x) * 4];
        const bool inside = x < c.width && y < c.height;
        // At 640 × 400, texel (100, 399) must be opaque green and (100, 400) opaque black; alpha
        // is 255 either way.
        if (p[0] != 0 || p[1] != (inside ? 255 : 0) || p[2] != 0 || p[3] != 255) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << c.width << " x " << c.height;
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ(internalFormat, 0x8058) << c.width << " x " << c.height;
    target.Release();
  }
}
