// Texture::LoadJpeg (upright RGB buffer, the grey stand-in on failure) and the upload of a
// loaded picture on an EGL context.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "assets/picture_allowance.h"
#include "assets/texture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/jpeg_pictures.h"
#include "tests/support/temp_dir.h"

namespace {
struct Rgb {
  int r, g, b;
};

// A 16 × 16 picture of four flat quarters, each quarter two whole 8 × 8 blocks wide and high so
// no block mixes two colours.
jpeg_pictures::RgbPicture Quarters(Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight) {
  jpeg_pictures::RgbPicture picture{16, 16, std::vector<uint8_t>(16 * 16 * 3)};
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Rgb c = y < 8 ? (x < 8 ? topLeft : topRight) : (x < 8 ? bottomLeft : bottomRight);
      uint8_t* p = &picture.rgb[(y * 16 + x) * 3];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
    }
  }
  return picture;
}

std::string WriteFile(const TempDir& dir, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = (dir.path() / name).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

void ExpectPixel(const Texture& texture, int x, int row, Rgb expected) {
  const uint8_t* p = texture.pixels + (row * texture.width + x) * 3;
  EXPECT_NEAR(p[0], expected.r, 3) << "x " << x << " row " << row;
  EXPECT_NEAR(p[1], expected.g, 3) << "x " << x << " row " << row;
  EXPECT_NEAR(p[2], expected.b, 3) << "x " << x << " row " << row;
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

TEST(TextureLoadJpeg, BufferIsUprightRgbWithTheBottomImageRowFirst) {
  TempDir dir;
  jpeg_pictures::EncodeOptions options;
  options.quality = 100;
  options.lumaH = options.lumaV = 1;
  const std::string path =
      WriteFile(dir, "quarters.jpg", jpeg_pictures::Encode(Quarters(kRed, kGreen, kBlue, kWhite), options));
  Texture texture;
  ASSERT_TRUE(texture.LoadJpeg(path.c_str(), GL_RGB));
  EXPECT_EQ(texture.width, 16);
  EXPECT_EQ(texture.height, 16);
  EXPECT_EQ(texture.pixelCount, 256u);
  EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGB));
  // Row 0 is the image's bottom row: blue on the left, white on the right; the last row is
  // the image's top: red, then green.
  for (int row : {0, 7}) {
    ExpectPixel(texture, 0, row, kBlue);
    ExpectPixel(texture, 15, row, kWhite);
  }
  for (int row : {8, 15}) {
    ExpectPixel(texture, 0, row, kRed);
    ExpectPixel(texture, 15, row, kGreen);
  }
}

TEST(TextureLoadJpeg, OnePixelPictureGivesThreeBytes) {
  TempDir dir;
  jpeg_pictures::RgbPicture pixel{1, 1, {200, 40, 90}};
  const std::string path = WriteFile(dir, "pixel.jpg", jpeg_pictures::Encode(pixel, {2, 2, 100, 0, false}));
  Texture texture;
  ASSERT_TRUE(texture.LoadJpeg(path.c_str(), GL_RGB));
  EXPECT_EQ(texture.width, 1);
  EXPECT_EQ(texture.height, 1);
  EXPECT_EQ(texture.pixelCount, 1u);
  ExpectPixel(texture, 0, 0, {200, 40, 90});
}

// A picture that does not load leaves a 1 × 1 mid-grey texture and says why on stderr, the file
// name first.
TEST(TextureLoadJpeg, FailureLeavesMidGreyAndNamesTheFile) {
  TempDir dir;
  std::vector<uint8_t> exif = jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(8, 8), {1, 1, 90, 0, false});
  ASSERT_GT(exif.size(), 30u);
  exif[2] = 0xFF;  // an EXIF-like start: APP1 right after SOI
  exif[3] = 0xE1;
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {WriteFile(dir, "exif.jpg", exif), "Invalid JPG file.\n"},
      {WriteFile(dir, "empty.jpg", {}), "Not a JPG file ?\n"},
      {(dir.path() / "missing.jpg").string(), ""},  // the system's own words for a missing file
  };
  for (const auto& c : cases) {
    Texture texture;
    texture.CreateBlank(4, 4, GL_RGB);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(texture.LoadJpeg(c.path.c_str(), GL_RGB));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind(c.path + ": ", 0), 0u) << said;
    if (!c.message.empty()) {
      EXPECT_EQ(said, c.path + ": " + c.message);
    }
    ASSERT_EQ(texture.width, 1);
    ASSERT_EQ(texture.height, 1);
    EXPECT_EQ(texture.pixelCount, 1u);
    EXPECT_EQ(texture.format, static_cast<GLenum>(GL_RGB));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texture.pixels[i], 128);
  }
}

// Only a regular file is read as a picture: a FIFO would hang the start-up, a link to /dev/zero
// be read until memory runs out, and a folder read as nothing. Each is refused at once, in words.
TEST(TextureLoadJpeg, OnlyARegularFileIsReadAsAPicture) {
  alarm(30);  // opening a FIFO used to block for ever: SIGALRM fails the test instead
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo.jpg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = (dir.path() / "zero.jpg").string();
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string folder = (dir.path() / "folder.jpg").string();
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {fifo, "a FIFO, not a regular file"},
      {zero, "a device, not a regular file"},
      {folder, "a folder, not a file"},
  };
  for (const auto& c : cases) {
    Texture texture;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(texture.LoadJpeg(c.path.c_str(), GL_RGB));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.path + ": " + c.message + "\n");
    ASSERT_EQ(texture.width, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texture.pixels[i], 128);
  }
  alarm(0);
}

// A picture cut short keeps its decoding (the rest from the zeros beyond the end), and stderr
// names it; a whole picture says nothing.
TEST(TextureLoadJpeg, APictureCutShortIsKeptAndNamed) {
  TempDir dir;
  const std::vector<uint8_t> whole = jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(64, 64));
  const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(whole.size() * 2 / 3));
  const std::string wholePath = WriteFile(dir, "whole.jpg", whole), cutPath = WriteFile(dir, "cut.jpg", cut);
  Texture loaded;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(loaded.LoadJpeg(wholePath.c_str(), GL_RGB));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  Texture damaged;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(damaged.LoadJpeg(cutPath.c_str(), GL_RGB));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            cutPath + ": the file ends before the picture's data does; its rest is decoded from zeros\n");
  ASSERT_EQ(damaged.width, 64);
  ASSERT_EQ(damaged.height, 64);
  // Texture row 63 is the picture's top row, which lies in the part that is there.
  EXPECT_EQ(std::memcmp(damaged.pixels + 63 * 64 * 3, loaded.pixels + 63 * 64 * 3, 64 * 3), 0);
  EXPECT_NE(std::memcmp(damaged.pixels, loaded.pixels, 64 * 3), 0);
}

// The catalogue's pictures draw their pixels from one allowance: a picture whose header asks for
// more than is left is refused with the decoder's memory message and stands in grey; nothing of
// it is allocated.
TEST(TextureLoadJpeg, APictureLargerThanTheAllowanceLeftIsRefusedWithTheMemoryMessage) {
  TempDir dir;
  std::vector<uint8_t> file = jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(16, 16));
  size_t sof = 2;
  while (!(file[sof] == 0xFF && file[sof + 1] == 0xC0)) ++sof;
  file[sof + 5] = 16000 >> 8, file[sof + 6] = 16000 & 0xFF;  // height
  file[sof + 7] = 16000 >> 8, file[sof + 8] = 16000 & 0xFF;  // width
  const std::string huge = WriteFile(dir, "huge.jpg", file);
  const std::string small = WriteFile(dir, "small.jpg", jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(16, 16)));
  PictureAllowance allowance;
  for (int i = 0; i < 3; ++i) {  // three of them, as three damaged pictures of the catalogue
    Texture texture;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(texture.LoadJpeg(huge.c_str(), GL_RGB, &allowance));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), huge + ": Not enough memory for storing the JPEG image\n");
    ASSERT_EQ(texture.width, 1);
    EXPECT_EQ(texture.pixels[0], 128);
  }
  EXPECT_EQ(allowance.Left(), PictureAllowance::kCataloguePixels);
  Texture texture;
  EXPECT_TRUE(texture.LoadJpeg(small.c_str(), GL_RGB, &allowance));
  EXPECT_EQ(allowance.Left(), PictureAllowance::kCataloguePixels - 16 * 16);
  // What is left bounds the next picture: with fewer pixels left than 16 × 16, it is refused too.
  PictureAllowance almostSpent(16 * 16 - 1);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(texture.LoadJpeg(small.c_str(), GL_RGB, &almostSpent));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), small + ": Not enough memory for storing the JPEG image\n");
}

using TextureJpegUpload = GlTest;

TEST_F(TextureJpegUpload, MipmappedUploadHoldsTheBufferAtLevelZero) {
  TempDir dir;
  const std::string path = WriteFile(dir, "photo.jpg", jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(64, 32)));
  Texture texture;
  ASSERT_TRUE(texture.LoadJpeg(path.c_str(), GL_RGB));
  texture.Upload(true);
  EXPECT_NE(texture.name, 0u);
  EXPECT_EQ(texture.target, static_cast<GLenum>(GL_TEXTURE_2D));
  GLint levelWidth = 0, levelHeight = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelWidth);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &levelHeight);
  EXPECT_EQ(levelWidth, 64);
  EXPECT_EQ(levelHeight, 32);
  std::vector<uint8_t> level0(64 * 32 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0.data());
  EXPECT_EQ(0, std::memcmp(level0.data(), texture.pixels, level0.size()));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  texture.Release();
}

// Rows of an odd-width RGB picture are 3 × width bytes, not a multiple of 4: the upload must
// read them tightly packed, or every row after the first slides and the last runs past the end
// of the buffer.
TEST_F(TextureJpegUpload, OddWidthRowsArePackedTightly) {
  TempDir dir;
  const std::string path = WriteFile(dir, "odd.jpg", jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(17, 9)));
  Texture texture;
  ASSERT_TRUE(texture.LoadJpeg(path.c_str(), GL_RGB));
  texture.Upload(false);
  std::vector<uint8_t> level0(17 * 9 * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, level0.data());
  EXPECT_EQ(0, std::memcmp(level0.data(), texture.pixels, level0.size()));
  texture.Release();
}

// Drawn over the whole viewport with texture coordinates (0, 0) at the bottom left, the picture
// appears the right way up: red at the top left, white at the bottom right.
TEST_F(TextureJpegUpload, DrawnPictureIsUpright) {
  TempDir dir;
  jpeg_pictures::EncodeOptions options;
  options.quality = 100;
  options.lumaH = options.lumaV = 1;
  const std::string path =
      WriteFile(dir, "quarters.jpg", jpeg_pictures::Encode(Quarters(kRed, kGreen, kBlue, kWhite), options));
  Texture texture;
  ASSERT_TRUE(texture.LoadJpeg(path.c_str(), GL_RGB));
  texture.Upload(false);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  ClearTo(0, 0, 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(-1, -1);
  glTexCoord2f(1, 0), glVertex2f(1, -1);
  glTexCoord2f(1, 1), glVertex2f(1, 1);
  glTexCoord2f(0, 1), glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  const struct {
    int x, y;
    Rgb colour;
  } probes[] = {{width / 4, height * 3 / 4, kRed}, {width * 3 / 4, height * 3 / 4, kGreen},
                {width / 4, height / 4, kBlue},    {width * 3 / 4, height / 4, kWhite}};
  for (const auto& probe : probes) {
    const auto pixel = ReadPixel(probe.x, probe.y);
    EXPECT_NEAR(pixel[0], probe.colour.r, 3) << probe.x << "," << probe.y;
    EXPECT_NEAR(pixel[1], probe.colour.g, 3) << probe.x << "," << probe.y;
    EXPECT_NEAR(pixel[2], probe.colour.b, 3) << probe.x << "," << probe.y;
  }
  if (::testing::Test::HasFailure()) WritePng("texture_jpeg_upright.png", ReadFrame(width, height), width, height);
  texture.Release();
}

// The grey stand-in uploads like any picture, so a missing file never stops the show.
TEST_F(TextureJpegUpload, GreyStandInUploads) {
  Texture texture;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(texture.LoadJpeg("/nonexistent/picture.jpg", GL_RGB));
  ::testing::internal::GetCapturedStderr();
  texture.Upload(true);
  uint8_t texel[3] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
  EXPECT_EQ(texel[0], 128);
  EXPECT_EQ(texel[1], 128);
  EXPECT_EQ(texel[2], 128);
  texture.Release();
}
}  // namespace
