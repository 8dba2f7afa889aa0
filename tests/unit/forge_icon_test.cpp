// `tharnovelle-forge icon IN.jpg SIZE OUT.png`: the picture's centred square, averaged down, as an
// RGB PNG; the sides of a landscape picture never reach the icon.
#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/common/jpeg_encode.h"
#include "tools/forge/commands.h"

namespace {

int Icon(std::vector<std::string> words) {
  words.insert(words.begin(), "icon");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  testing::internal::CaptureStderr();
  const int status = RunIcon(static_cast<int>(words.size()), argv.data());
  testing::internal::GetCapturedStderr();
  return status;
}

struct Rgb {
  int r, g, b;
};

// 64 × 32: blue sides, and in the centred 32 × 32 square a white top-left quadrant, a red
// bottom-right one and black elsewhere (blocks of 16, so the JPEG keeps them nearly exact).
std::string WriteTestPicture(const std::filesystem::path& dir) {
  const int w = 64, h = 32;
  std::vector<uint8_t> rgb(w * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(y * w + x) * 3];
      const bool inside = x >= 16 && x < 48;
      const bool top = y < 16, left = x < 32;
      Rgb c = !inside ? Rgb{0, 0, 255} : top && left ? Rgb{255, 255, 255} : !top && !left ? Rgb{255, 0, 0} : Rgb{0, 0, 0};
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b);
    }
  JpegEncodeOptions options;
  options.lumaH = options.lumaV = 1;
  options.quality = 100;
  const std::vector<uint8_t> jpeg = EncodeRgbJpeg(rgb.data(), w, h, options);
  const std::string path = (dir / "in.jpg").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  return path;
}

std::vector<uint8_t> ReadRgbPng(const std::string& path, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return rgb;
}

void ExpectNear(const uint8_t* p, Rgb want, const char* what) {
  EXPECT_NEAR(p[0], want.r, 6) << what;
  EXPECT_NEAR(p[1], want.g, 6) << what;
  EXPECT_NEAR(p[2], want.b, 6) << what;
}

}  // namespace

TEST(ForgeIcon, TakesTheCentredSquareAndAveragesItDown) {
  TempDir temp;
  const std::string in = WriteTestPicture(temp.path());
  const std::string out = (temp.path() / "icon.png").string();
  ASSERT_EQ(Icon({in, "2", out}), 0);
  int w = 0, h = 0;
  const std::vector<uint8_t> icon = ReadRgbPng(out, &w, &h);
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 2);
  ExpectNear(&icon[0], {255, 255, 255}, "top left");
  ExpectNear(&icon[3], {0, 0, 0}, "top right");
  ExpectNear(&icon[6], {0, 0, 0}, "bottom left");
  ExpectNear(&icon[9], {255, 0, 0}, "bottom right");

  // One pixel: the square's mean (a quarter white, a quarter red), no blue from the sides.
  ASSERT_EQ(Icon({in, "1", out}), 0);
  const std::vector<uint8_t> mean = ReadRgbPng(out, &w, &h);
  ASSERT_EQ(w, 1);
  ExpectNear(&mean[0], {128, 64, 64}, "mean");

  // Larger than the square: each source pixel is spread, nothing read outside it.
  ASSERT_EQ(Icon({in, "48", out}), 0);
  const std::vector<uint8_t> large = ReadRgbPng(out, &w, &h);
  ASSERT_EQ(w, 48);
  ExpectNear(&large[0], {255, 255, 255}, "large, top left");
  ExpectNear(&large[(47 * 48 + 47) * 3], {255, 0, 0}, "large, bottom right");
}

TEST(ForgeIcon, RefusesBadSizesAndMissingOrBrokenPictures) {
  TempDir temp;
  const std::string in = WriteTestPicture(temp.path());
  const std::string out = (temp.path() / "icon.png").string();
  for (const char* size : {"0", "-4", "48px", "", "1025", "99999999999999999999"})
    EXPECT_EQ(Icon({in, size, out}), 2) << "size '" << size << "'";
  EXPECT_EQ(Icon({(temp.path() / "missing.jpg").string(), "48", out}), 1);
  std::ofstream(temp.path() / "broken.jpg") << "not a picture";
  EXPECT_EQ(Icon({(temp.path() / "broken.jpg").string(), "48", out}), 1);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(Icon({in, "48", (temp.path() / "no/such/folder/icon.png").string()}), 1);
}
