// The 46 pictures in the built show folder: all there, inside the subset the show's decoder
// accepts, decoded alike by that decoder and by libjpeg-turbo, of the sizes their quads need,
// black where they are added to the picture, seamless where they repeat, and the same bytes that
// the generators make now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assets/jpeg_decoder.h"
#include "tests/support/jpeg_pictures.h"
#include "tools/common/whole_file.h"
#include "tools/forge/pictures/catalogue.h"

namespace fs = std::filesystem;

namespace {
const fs::path kImages = fs::path(THARNOVELLE_SHOW_DIR) / "images";

// What each picture must be: its size, whether it repeats across a surface (then it must be a
// power of two and seamless), and whether it is added to the frame (then its border is black).
// Non-repeating sizes follow their quads: paintings 1.4 × 1, captions and the gate sign 2 × 1,
// the end-screen logo 6 × 2.
struct Expected {
  const char* name;
  int width, height;
  bool tiles;
  bool additive;
};

constexpr Expected kExpected[] = {
    {"Clouds00", 256, 256, true, false},     {"Clouds01", 512, 512, true, false},
    {"Grass00", 256, 256, true, false},      {"Grass01", 512, 512, true, false},
    {"GreetsWalls00", 512, 512, true, false}, {"Ground00", 512, 512, true, false},
    {"Light00", 256, 256, true, false},      {"Light01", 256, 256, true, false},
    {"Marble00", 512, 512, true, false},     {"Marble01", 512, 512, true, false},
    {"Marble02", 512, 512, true, false},     {"Metal00", 256, 256, true, false},
    {"Metal01", 256, 256, true, false},      {"Metal02", 256, 256, true, false},
    {"Picture00", 448, 320, false, false},   {"Picture01", 448, 320, false, false},
    {"Picture02", 448, 320, false, false},   {"Picture03", 448, 320, false, false},
    {"Picture04", 448, 320, false, false},   {"Picture05", 448, 320, false, false},
    {"Stone00", 512, 512, true, false},      {"Stone01", 512, 512, true, false},
    {"IString00", 512, 256, false, true},    {"IString01", 512, 256, false, true},
    {"IString02", 512, 256, false, true},    {"IString03", 512, 256, false, true},
    {"IString04", 512, 256, false, true},    {"IString05", 512, 256, false, true},
    {"IString06", 512, 256, false, true},    {"IString07", 512, 256, false, true},
    {"Sun00", 256, 256, false, true},        {"Sun01", 256, 256, false, true},
    {"Sun02", 128, 128, false, true},        {"Water00", 256, 256, true, false},
    {"Frame00", 256, 256, true, false},      {"HallFlor00", 512, 512, true, false},
    {"HallRoof00", 512, 512, true, false},   {"HallWalls00", 512, 512, true, false},
    {"HallColumn00", 256, 256, true, false}, {"UnderWood00", 256, 256, true, false},
    {"UnderWalls00", 512, 512, true, false}, {"UnderFlor00", 512, 512, true, false},
    {"Logo", 512, 256, false, true},         {"IntroFlor00", 512, 512, true, false},
    {"RoomFlor00", 512, 512, true, false},   {"QV", 768, 256, false, false},
};

std::string NameOf(const testing::TestParamInfo<Expected>& info) { return info.param.name; }

// The frame header and its neighbours as the show's decoder reads them.
struct FrameFacts {
  bool jfifFirst = false;     // APP0 "JFIF\0" version 1 right after SOI
  bool noThumbnail = false;   // thumbnail width and height both 0
  int frameMarker = -1;       // the SOFn code seen (0xC0 for baseline)
  int components = 0;
  int lumaH = 0, lumaV = 0;
  int chromaFactors = 0;      // the OR of every chroma sampling nibble
  bool scanSeen = false;
};

FrameFacts ReadFrameFacts(const std::vector<uint8_t>& file) {
  FrameFacts facts;
  if (file.size() < 20) return facts;
  facts.jfifFirst = file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF && file[3] == 0xE0 &&
                    std::string(file.begin() + 6, file.begin() + 11) == std::string("JFIF\0", 5) && file[11] == 1;
  facts.noThumbnail = file[18] == 0 && file[19] == 0;
  size_t position = 2;
  while (position + 4 <= file.size()) {
    if (file[position] != 0xFF) return facts;  // segments must follow each other
    const int code = file[position + 1];
    const size_t length = size_t(file[position + 2]) << 8 | file[position + 3];
    if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
      facts.frameMarker = code;
      facts.components = file[position + 9];
      for (int c = 0; c < facts.components && position + 12 + 3 * c < file.size(); ++c) {
        const uint8_t id = file[position + 10 + 3 * c], sampling = file[position + 11 + 3 * c];
        if (id == 1) {
          facts.lumaH = sampling >> 4;
          facts.lumaV = sampling & 15;
        } else {
          facts.chromaFactors |= sampling;
        }
      }
    }
    if (code == 0xDA) {
      facts.scanSeen = true;
      return facts;
    }
    position += 2 + length;
  }
  return facts;
}

// Decoded with libjpeg-turbo set up like the show's decoder (float IDCT, replicated chroma);
// blue, green, red, pad per pixel.
jpeg_pictures::DecodedPicture Reference(const std::vector<uint8_t>& file) {
  jpeg_pictures::DecodedPicture picture;
  jpeg_pictures::DecodeReference(file.data(), file.size(), picture);
  return picture;
}

class Picture : public testing::TestWithParam<Expected> {};
class AdditivePicture : public testing::TestWithParam<Expected> {};
class RepeatingPicture : public testing::TestWithParam<Expected> {};

// The rows of kExpected a test applies to.
std::vector<Expected> ExpectedWhere(bool Expected::*flag) {
  std::vector<Expected> rows;
  for (const Expected& expected : kExpected)
    if (expected.*flag) rows.push_back(expected);
  return rows;
}

TEST_P(Picture, IsABaselineJfifInsideTheShowsSubset) {
  const Expected& expected = GetParam();
  const std::vector<uint8_t> file = WholeFileBytes(kImages / (std::string(expected.name) + ".jpg"));
  ASSERT_FALSE(file.empty()) << "missing " << expected.name << ".jpg";
  const FrameFacts facts = ReadFrameFacts(file);
  EXPECT_TRUE(facts.jfifFirst);
  EXPECT_TRUE(facts.noThumbnail);
  EXPECT_EQ(facts.frameMarker, 0xC0) << "not a baseline frame";
  EXPECT_EQ(facts.components, 3);
  EXPECT_TRUE((facts.lumaH == 1 && facts.lumaV == 1) || (facts.lumaH == 2 && facts.lumaV == 2))
      << "luma sampling " << facts.lumaH << " x " << facts.lumaV;
  EXPECT_EQ(facts.chromaFactors, 0x11) << "chroma must be sampled 1 x 1";
  EXPECT_TRUE(facts.scanSeen);
}

TEST_P(Picture, HasTheSizeItsUseNeeds) {
  const Expected& expected = GetParam();
  const jpeg_pictures::DecodedPicture picture = Reference(WholeFileBytes(kImages / (std::string(expected.name) + ".jpg")));
  ASSERT_GT(picture.width, 0) << "libjpeg-turbo cannot decode " << expected.name;
  EXPECT_EQ(picture.width, expected.width);
  EXPECT_EQ(picture.height, expected.height);
  if (expected.tiles) {
    EXPECT_EQ(picture.width, picture.height);
    EXPECT_TRUE(picture.width == 256 || picture.width == 512) << "repeating pictures are 256 or 512 square";
  }
}

// The show's decoder against libjpeg-turbo's (float IDCT, replicated chroma). The two cannot
// agree to the bit: the show's decoder rounds x / 8 after truncating x, where libjpeg rounds to
// nearest, so a Y, Cb or Cr sample can be 1 apart; and it truncates each colour term, where
// libjpeg rounds. So, per channel:
// - against libjpeg's samples coloured the show's way: none beyond 3 (a sample 1 apart moves
//   blue by 1.772) and all but 1 % of the channels within 2;
// - against libjpeg's own colours: none beyond 4 (a truncated against a rounded term on top).
TEST_P(Picture, ShowsDecoderAgreesWithLibjpegTurbo) {
  const Expected& expected = GetParam();
  const std::vector<uint8_t> file = WholeFileBytes(kImages / (std::string(expected.name) + ".jpg"));
  jpeg_pictures::DecodedPicture colours, samples;
  ASSERT_TRUE(jpeg_pictures::DecodeReference(file.data(), file.size(), colours));
  ASSERT_TRUE(jpeg_pictures::DecodeReference(file.data(), file.size(), samples, nullptr, JCS_YCbCr));
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(decoder.ReadHeader(file.data(), file.size(), width, height)) << decoder.LastError();
  decoder.Decode();
  uint8_t* pixels = nullptr;
  ASSERT_TRUE(decoder.TakeImage(width, height, pixels));
  ASSERT_EQ(width, colours.width);
  ASSERT_EQ(height, colours.height);
  auto clamp = [](int v) { return std::clamp(v, 0, 255); };
  int worstFromSamples = 0, worstFromColours = 0;
  size_t samplesBeyondTwo = 0;
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    const int y = samples.pixels[i * 3], cb = samples.pixels[i * 3 + 1] - 128, cr = samples.pixels[i * 3 + 2] - 128;
    const int blue = clamp(y + int(1.772 * cb)), green = clamp(y + int(-0.34414 * cb - 0.71414 * cr));
    const int red = clamp(y + int(1.402 * cr));
    const int expectedBgr[3] = {blue, green, red};
    for (int c = 0; c < 3; ++c) {
      const int fromSamples = std::abs(pixels[i * 4 + c] - expectedBgr[c]);
      const int fromColours = std::abs(pixels[i * 4 + c] - colours.pixels[i * 4 + c]);
      worstFromSamples = std::max(worstFromSamples, fromSamples);
      worstFromColours = std::max(worstFromColours, fromColours);
      samplesBeyondTwo += fromSamples > 2;
    }
  }
  std::free(pixels);
  const size_t channels = size_t(width) * height * 3;
  EXPECT_LE(worstFromSamples, 3) << "against libjpeg-turbo's samples";
  EXPECT_LE(samplesBeyondTwo * 100, channels) << "against libjpeg-turbo's samples, channels beyond 2";
  EXPECT_LE(worstFromColours, 4) << "against libjpeg-turbo's colours";
}

// Additive pictures (sun sprites, captions, the gate sign) are drawn on square quads: anything
// but black along their border would show the quad's edge.
TEST_P(AdditivePicture, IsBlackAtItsBorder) {
  const Expected& expected = GetParam();
  const jpeg_pictures::DecodedPicture picture = Reference(WholeFileBytes(kImages / (std::string(expected.name) + ".jpg")));
  ASSERT_GT(picture.width, 0);
  int brightest = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const bool border = x < 3 || y < 3 || x >= picture.width - 3 || y >= picture.height - 3;
      if (!border) continue;
      for (int c = 0; c < 3; ++c) brightest = std::max<int>(brightest, picture.pixels[(size_t(y) * picture.width + x) * 4 + c]);
    }
  EXPECT_LE(brightest, 6);
}

// A repeated picture's wrap-around step (last column to first, last row to first) must be no
// larger than the largest step between neighbouring columns or rows inside it: a seam shows as a
// line unlike anything in the picture, while joints of stone or plates lying on the tile's edge
// look like the picture's other joints.
TEST_P(RepeatingPicture, HasNoSeam) {
  const Expected& expected = GetParam();
  const jpeg_pictures::DecodedPicture p = Reference(WholeFileBytes(kImages / (std::string(expected.name) + ".jpg")));
  ASSERT_GT(p.width, 0);
  auto at = [&](int x, int y, int c) { return int(p.pixels[(size_t(y) * p.width + x) * 4 + c]); };
  auto columnStep = [&](int a, int b) {
    double sum = 0;
    for (int y = 0; y < p.height; ++y)
      for (int c = 0; c < 3; ++c) sum += std::abs(at(a, y, c) - at(b, y, c));
    return sum / (3.0 * p.height);
  };
  auto rowStep = [&](int a, int b) {
    double sum = 0;
    for (int x = 0; x < p.width; ++x)
      for (int c = 0; c < 3; ++c) sum += std::abs(at(x, a, c) - at(x, b, c));
    return sum / (3.0 * p.width);
  };
  double largestColumnStep = 0, largestRowStep = 0;
  for (int i = 0; i + 1 < p.width; ++i) largestColumnStep = std::max(largestColumnStep, columnStep(i, i + 1));
  for (int i = 0; i + 1 < p.height; ++i) largestRowStep = std::max(largestRowStep, rowStep(i, i + 1));
  // 1 level of slack for the encoder's rounding.
  EXPECT_LE(columnStep(p.width - 1, 0), largestColumnStep + 1) << "seam between the right and left edges";
  EXPECT_LE(rowStep(p.height - 1, 0), largestRowStep + 1) << "seam between the bottom and top edges";
}

INSTANTIATE_TEST_SUITE_P(All, Picture, testing::ValuesIn(kExpected), NameOf);
INSTANTIATE_TEST_SUITE_P(Additive, AdditivePicture, testing::ValuesIn(ExpectedWhere(&Expected::additive)), NameOf);
INSTANTIATE_TEST_SUITE_P(Repeating, RepeatingPicture, testing::ValuesIn(ExpectedWhere(&Expected::tiles)), NameOf);

TEST(Pictures, TheFolderHoldsExactlyTheFortySixPictures) {
  std::set<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(kImages)) found.insert(entry.path().filename().string());
  std::set<std::string> wanted;
  for (const Expected& expected : kExpected) wanted.insert(std::string(expected.name) + ".jpg");
  EXPECT_EQ(std::size(kExpected), 46u);
  EXPECT_EQ(found, wanted);
}

TEST(Pictures, CatalogueMatchesTheExpectedTable) {
  ASSERT_EQ(PictureCatalogue().size(), std::size(kExpected));
  for (size_t i = 0; i < std::size(kExpected); ++i) {
    const PictureSpec& entry = PictureCatalogue()[i];
    EXPECT_STREQ(entry.name, kExpected[i].name) << "the catalogue lists the pictures in loading order";
    EXPECT_EQ(entry.width, kExpected[i].width) << entry.name;
    EXPECT_EQ(entry.height, kExpected[i].height) << entry.name;
    EXPECT_EQ(entry.tiles, kExpected[i].tiles) << entry.name;
  }
}

// Made twice in this process, a picture has the same bytes each time and the same bytes as the
// built file: nothing depends on the clock, the run or uninitialised memory. One of each family.
TEST(Pictures, GeneratorsGiveTheSameBytesEveryTime) {
  for (const char* name : {"Sun02", "Metal02", "IString03", "Picture05", "Stone00", "Frame00"}) {
    const PictureSpec* entry = FindPicture(name);
    ASSERT_NE(entry, nullptr) << name;
    const std::vector<uint8_t> first = MakePictureJpeg(*entry), second = MakePictureJpeg(*entry);
    ASSERT_FALSE(first.empty()) << name;
    EXPECT_EQ(first, second) << name;
    EXPECT_EQ(first, WholeFileBytes(kImages / (std::string(name) + ".jpg"))) << name << " differs from the built file";
  }
}
}  // namespace
