// The preparation thread hands LoadAssets exactly what LoadAssets would have made itself.
#include "app/asset_preparation.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/catalogue_order.h"
#include "assets/picture_allowance.h"
#include "assets/texture.h"
#include "render/outline_font_glyphs.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/in_directory.h"
#include "tests/support/jpeg_pictures.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs a test body inside a directory and goes back afterwards.
using AssetPreparationTest = GlTest;

// Each prepared picture, uploaded the way LoadAssets does, is the texture LoadJpeg + Upload(true)
// make: same pixel buffer, same levels, also for the pictures GLU scales.
void ExpectSameTexturesAsLoadedHere(AssetPreparation& preparation) {
  size_t unscaled = 0, scaled = 0;
  for (const char* name : kCataloguePictures) {
    SCOPED_TRACE(name);
    PreparedPicture prepared = preparation.TakePicture(name);
    ASSERT_NE(prepared.texture, nullptr);
    EXPECT_EQ(prepared.name, name);
    Texture reference;
    ASSERT_TRUE(reference.LoadJpeg((std::string("images/") + name + ".jpg").c_str(), GL_RGB));
    ASSERT_EQ(prepared.texture->width, reference.width);
    ASSERT_EQ(prepared.texture->height, reference.height);
    const size_t bytes = static_cast<size_t>(reference.width) * reference.height * 3;
    ASSERT_EQ(0, std::memcmp(prepared.texture->pixels, reference.pixels, bytes));

    reference.Upload(true);
    prepared.texture->CreateMipmapped2D();
    prepared.texture->UploadLevels(&prepared.mipmaps);
    ++(prepared.mipmaps.scaled ? scaled : unscaled);
    EXPECT_EQ(ReadTextureLevels(prepared.texture->name), ReadTextureLevels(reference.name));
    prepared.texture->Release();
    reference.Release();
  }
  EXPECT_EQ(scaled, 7u);  // the six 448 × 320 paintings and the 768 × 256 logo
  EXPECT_GT(unscaled, 0u);
  EXPECT_EQ(preparation.MissedPictures(), 0u);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}


TEST_F(AssetPreparationTest, PreparedPicturesUploadToTheSameTextures) {
  InDirectory show(THARNOVELLE_SHOW_DIR);
  AssetPreparation preparation;
  ExpectSameTexturesAsLoadedHere(preparation);
}

// Without a second thread (none asked for, or none to be had) every item is built as it is taken.
TEST_F(AssetPreparationTest, WithoutAWorkerTheTakingThreadBuildsEverything) {
  InDirectory show(THARNOVELLE_SHOW_DIR);
  AssetPreparation preparation(false);
  EXPECT_FALSE(preparation.NextPictureReady());  // nobody builds ahead of the taker
  EXPECT_GT(preparation.TakeFlatFontGlyphs().advances['A'], 0.0);
  ExpectSameTexturesAsLoadedHere(preparation);
  EXPECT_FALSE(preparation.NextPictureReady());  // none left
  EXPECT_GT(preparation.TakeDeepFontGlyphs().advances['A'], 0.0);
}

// Out of catalogue order nothing is handed over; the caller loads the picture itself. The
// preparation is then destroyed with most items untaken, as when start-up fails early.
TEST(AssetPreparation, PicturesAskedOutOfOrderAreCountedAndNotHandedOver) {
  InDirectory show(THARNOVELLE_SHOW_DIR);
  AssetPreparation preparation;
  EXPECT_EQ(preparation.TakePicture("Grass00").texture, nullptr);  // Clouds00 comes first
  EXPECT_EQ(preparation.MissedPictures(), 1u);
  PreparedPicture first = preparation.TakePicture("Clouds00");
  ASSERT_NE(first.texture, nullptr);
  EXPECT_GT(first.texture->width, 1);
  EXPECT_EQ(preparation.TakePicture("Nonexistent").texture, nullptr);
  EXPECT_EQ(preparation.MissedPictures(), 2u);
}

// Without the pictures the preparation still hands over every item: grey 1 × 1 stand-ins.
TEST(AssetPreparation, MissingPicturesBecomeGreyStandIns) {
  TempDir empty;
  InDirectory inside(empty.path());
  AssetPreparation preparation;
  const OutlineFontGlyphs flat = preparation.TakeFlatFontGlyphs();
  EXPECT_GT(flat.advances['A'], 0.0);
  for (const char* name : kCataloguePictures) {
    PreparedPicture picture = preparation.TakePicture(name);
    ASSERT_NE(picture.texture, nullptr) << name;
    EXPECT_EQ(picture.texture->width, 1);
    EXPECT_EQ(picture.texture->pixels[0], 128);
    EXPECT_EQ(picture.mipmaps.levels.size(), 1u);  // 1 × 1 has nothing below it
  }
  EXPECT_GT(preparation.TakeDeepFontGlyphs().advances['A'], 0.0);
}

// A picture file of a few hundred bytes whose header declares width × height pixels.
std::vector<uint8_t> DeclaringPicture(int width, int height) {
  std::vector<uint8_t> file = jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(16, 16));
  size_t sof = 2;
  while (!(file[sof] == 0xFF && file[sof + 1] == 0xC0)) ++sof;
  file[sof + 5] = static_cast<uint8_t>(height >> 8), file[sof + 6] = static_cast<uint8_t>(height);
  file[sof + 7] = static_cast<uint8_t>(width >> 8), file[sof + 8] = static_cast<uint8_t>(width);
  return file;
}

void WritePicture(const std::filesystem::path& folder, const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream(folder / (std::string(name) + ".jpg"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Three small files whose headers declare 16000 × 16000 pixels (a gigabyte each to decode, more
// to mipmap) are refused with the decoder's memory message before anything is allocated for
// them; the rest of the catalogue is prepared as ever.
TEST(AssetPreparation, PicturesDeclaringMorePixelsThanTheAllowanceHoldsAreRefused) {
  TempDir folder;
  std::filesystem::create_directory(folder.path() / "images");
  const char* huge[] = {"Clouds00", "Marble01", "Logo"};
  for (const char* name : huge) WritePicture(folder.path() / "images", name, DeclaringPicture(16000, 16000));
  WritePicture(folder.path() / "images", "Grass00", jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(64, 32)));
  InDirectory inside(folder.path());
  AssetPreparation preparation;
  ::testing::internal::CaptureStderr();
  size_t refused = 0;
  for (const char* name : kCataloguePictures) {
    PreparedPicture picture = preparation.TakePicture(name);
    ASSERT_NE(picture.texture, nullptr) << name;
    const bool isHuge = std::find_if(std::begin(huge), std::end(huge), [&](const char* h) { return !std::strcmp(h, name); }) !=
                        std::end(huge);
    refused += isHuge;
    if (isHuge || std::strcmp(name, "Grass00") != 0) {
      EXPECT_EQ(picture.texture->width, 1) << name;
      EXPECT_EQ(picture.texture->pixels[0], 128) << name;
    } else {
      EXPECT_EQ(picture.texture->width, 64);
    }
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(refused, 3u);
  for (const char* name : huge)
    EXPECT_NE(said.find(std::string("images/") + name + ".jpg: Not enough memory for storing the JPEG image\n"),
              std::string::npos)
        << said;
  EXPECT_EQ(preparation.Allowance().Left(), PictureAllowance::kCataloguePixels - 64 * 32);
}

// The show's own 46 pictures fit in the allowance many times over.
TEST(AssetPreparation, TheShowsPicturesFitInTheAllowance) {
  InDirectory show(THARNOVELLE_SHOW_DIR);
  AssetPreparation preparation;
  uint64_t pixels = 0;
  for (const char* name : kCataloguePictures) {
    PreparedPicture picture = preparation.TakePicture(name);
    ASSERT_GT(picture.texture->width, 1) << name;
    pixels += uint64_t(picture.texture->width) * picture.texture->height;
  }
  EXPECT_GE(preparation.Allowance().Left(), PictureAllowance::kCataloguePixels - pixels - pixels / 8);  // with padding
  EXPECT_LT(pixels * 8, PictureAllowance::kCataloguePixels);
}

#if !defined(__SANITIZE_ADDRESS__)
// Running out of memory while a picture's levels are made throws std::bad_alloc on whichever
// thread builds it; no exception may leave the thread (it would end the show with SIGABRT and leave
// the unpack folder): the picture stands in grey and the rest goes on. The address space is held
// just above what decoding an 8000 × 8000 picture takes, below what its levels take.
void PrepareWithLittleMemory(const char* folder) {
  InDirectory inside(folder);
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  // Decoding takes 448 MB (the picture and its RGB copy), the levels 661 MB (the RGB copy, GLU's
  // scaled copy and the 8192 × 8192 RGBA level 0); the worker thread and the fonts some more.
  const uint64_t limit = pages * uint64_t(sysconf(_SC_PAGESIZE)) + (uint64_t{600} << 20);
  const rlimit address{limit, limit};
  if (setrlimit(RLIMIT_AS, &address) != 0) _exit(3);
  AssetPreparation preparation;
  preparation.TakeFlatFontGlyphs();
  preparation.TakeDeepFontGlyphs();
  for (const char* name : kCataloguePictures) {
    PreparedPicture picture = preparation.TakePicture(name);
    if (!std::strcmp(name, "Clouds00") && picture.texture->width != 1) _exit(4);
  }
  std::fprintf(stderr, "prepared\n");
  _exit(0);
}

TEST(AssetPreparation, RunningOutOfMemoryOnAPictureLeavesNoThread) {
  TempDir folder;
  std::filesystem::create_directory(folder.path() / "images");
  WritePicture(folder.path() / "images", "Clouds00", DeclaringPicture(8000, 8000));
  EXPECT_EXIT(PrepareWithLittleMemory(folder.path().c_str()), ::testing::ExitedWithCode(0),
              "images/Clouds00.jpg: std::bad_alloc\n(.|\n)*prepared");
}
#endif

// Fonts built on two threads at once equal the ones built alone: FreeType, fontconfig and the
// GLU tessellator carry no shared state between builds.
TEST(AssetPreparation, GlyphsBuiltConcurrentlyEqualGlyphsBuiltAlone) {
  const FontRequest& d = kDeepFontRequest;
  const OutlineFontGlyphs alone = BuildOutlineFontGlyphs(d.face, d.weight, d.italic, d.extrusion);
  OutlineFontGlyphs a, b;
  std::thread first([&] { a = BuildOutlineFontGlyphs(d.face, d.weight, d.italic, d.extrusion); });
  std::thread second([&] { b = BuildOutlineFontGlyphs(d.face, d.weight, d.italic, d.extrusion); });
  first.join();
  second.join();
  ASSERT_TRUE(alone.problem.empty()) << alone.problem;
  for (const OutlineFontGlyphs* other : {&a, &b}) {
    EXPECT_EQ(other->advances, alone.advances);
    for (int code = 0; code < 256; ++code) {
      const auto& x = other->solids[code];
      const auto& y = alone.solids[code];
      EXPECT_TRUE(x.triangles == y.triangles) << code;
      EXPECT_TRUE(x.quads == y.quads) << code;
    }
  }
}

// The deep font is extruded from the flat font's glyph shapes when both resolve to one font file.
// Either way each font equals the one built alone from its own request, with a worker and without.
TEST(AssetPreparation, FontsEqualFontsBuiltAloneWhetherOrNotTheyShareShapes) {
  auto expectSame = [](const OutlineFontGlyphs& got, const FontRequest& r) {
    const OutlineFontGlyphs alone = BuildOutlineFontGlyphs(r.face, r.weight, r.italic, r.extrusion);
    ASSERT_TRUE(alone.problem.empty()) << alone.problem;
    EXPECT_EQ(got.problem, alone.problem);
    EXPECT_EQ(got.advances, alone.advances);
    EXPECT_TRUE(got.metrics == alone.metrics);
    for (int code = 0; code < 256; ++code) {
      EXPECT_TRUE(got.solids[code].triangles == alone.solids[code].triangles) << r.extrusion << " " << code;
      EXPECT_TRUE(got.solids[code].quads == alone.solids[code].quads) << r.extrusion << " " << code;
    }
  };
  platform::FontFile flatFile, deepFile;
  ASSERT_TRUE(platform::FindFont(kFlatFontRequest.face, kFlatFontRequest.weight, false, &flatFile));
  ASSERT_TRUE(platform::FindFont(kDeepFontRequest.face, kDeepFontRequest.weight, false, &deepFile));
  // With fonts-liberation2 both are Liberation Serif Bold, so the sharing is what is tested here.
  const bool oneFile = flatFile == deepFile;
  EXPECT_TRUE(oneFile) << flatFile.path << " / " << deepFile.path;

  TempDir empty;  // no pictures needed: they become stand-ins
  InDirectory inside(empty.path());
  for (bool withWorker : {true, false}) {
    SCOPED_TRACE(withWorker ? "with a worker" : "without a worker");
    AssetPreparation preparation(withWorker);
    expectSame(preparation.TakeFlatFontGlyphs(), kFlatFontRequest);
    for (const char* name : kCataloguePictures) preparation.TakePicture(name);
    expectSame(preparation.TakeDeepFontGlyphs(), kDeepFontRequest);
    EXPECT_EQ(preparation.DeepFontSharedShapes(), oneFile);
  }
}

}  // namespace
