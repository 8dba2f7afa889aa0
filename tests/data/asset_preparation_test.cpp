// The preparation thread hands LoadAssets exactly what LoadAssets would have made itself.
#include "app/asset_preparation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/catalogue_order.h"
#include "assets/texture.h"
#include "render/outline_font_glyphs.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/in_directory.h"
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
