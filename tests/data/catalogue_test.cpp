// The catalogue on the forge's data: everything created in its fixed order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/asset_preparation.h"
#include "app/catalogue_order.h"
#include "app/load_assets.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "assets/catalogue.h"
#include "assets/mesh_room.h"
#include "assets/mesh_terrain.h"
#include "assets/mipmap_scale.h"
#include "assets/particle_spray.h"
#include "assets/texture.h"
#include "base/random.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/in_directory.h"

using CatalogueTest = GlTest;

TEST_F(CatalogueTest, CreatesEverythingInOrder) {
  InDirectory show(THARNOVELLE_SHOW_DIR);
  ResetRandom();
  NextLightIndex = 0;
  ASSERT_TRUE(UnpackArchive("data.gm"));
  AssetPreparation preparation;
  LoadAssets(preparation);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  RemoveTempFiles();
  // Every picture and both fonts came from the second thread, in catalogue order.
  EXPECT_EQ(preparation.MissedPictures(), 0u);
  // Texture names 1 … 50 in catalogue order.
  Texture* const inOrder[] = {
      Clouds00,   Clouds01,   Target512A, Target512B,        ScreenCopyA,       ScreenCopyB, Grass00,
      Grass01,    GreetsWalls00, Ground00, Light00,          Light01,           Marble00,    Marble01,
      Marble02,   Metal00,    Metal01,    Metal02,           TexturePicture00,  Picture01,   Picture02,
      Picture03,  Picture04,  Picture05,  Stone00,           Stone01,           IString00,   IString01,
      IString02,  IString03,  IString04,  IString05,         IString06,         IString07,   Sun00,
      Sun01,      Sun02,      TextureWater00, Frame00,       TextureHallFlor00, TextureHallRoof00,
      HallWalls00, HallColumn00, UnderWood00, UnderWalls00,  TextureUnderFlor00, Logo,       IntroFlor00,
      RoomFlor00, QV};
  ASSERT_EQ(std::size(inOrder), 50u);
  for (size_t i = 0; i < std::size(inOrder); ++i) {
    ASSERT_NE(inOrder[i], nullptr) << i;
    EXPECT_EQ(inOrder[i]->name, i + 1) << "texture " << i;
  }
  // The pictures' levels arrive after their rows: each record and texture must still hold its own
  // picture, and the last picture row's texture is the one left bound, as if each had been
  // uploaded at its row.
  std::vector<Texture*> pictures;
  for (Texture* t : inOrder)
    if (t != Target512A && t != Target512B && t != ScreenCopyA && t != ScreenCopyB) pictures.push_back(t);
  ASSERT_EQ(pictures.size(), kCataloguePictureCount);
  EXPECT_EQ(static_cast<GLuint>(bound), QV->name);
  for (size_t i = 0; i < kCataloguePictureCount; ++i) {
    SCOPED_TRACE(kCataloguePictures[i]);
    Texture decoded;
    ASSERT_TRUE(decoded.LoadJpeg((std::string("images/") + kCataloguePictures[i] + ".jpg").c_str(), GL_RGB));
    const Texture& t = *pictures[i];
    ASSERT_EQ(t.width, decoded.width);
    ASSERT_EQ(t.height, decoded.height);
    EXPECT_EQ(0, std::memcmp(t.pixels, decoded.pixels, size_t(t.width) * t.height * 3));
    const auto levels = ReadTextureLevels(t.name);
    GLint levelWidth = 0, levelHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &levelHeight);
    EXPECT_EQ(levelWidth, GluPowerOfTwoSide(t.width));
    EXPECT_EQ(levelHeight, GluPowerOfTwoSide(t.height));
    if (levelWidth == t.width && levelHeight == t.height) {
      ASSERT_FALSE(levels.empty());
      EXPECT_EQ(0, std::memcmp(levels[0].data(), t.pixels, levels[0].size()));
    }
  }

  EXPECT_EQ(ScreenCopyA->target, static_cast<GLenum>(GL_TEXTURE_RECTANGLE_NV));
  EXPECT_EQ(ScreenCopyA->width, 800);
  EXPECT_EQ(Target512A->width, 512);
  // Pictures really loaded (a failed one stands in as 1 × 1).
  EXPECT_GT(QV->width, 1);
  EXPECT_GT(Grass00->width, 1);

  EXPECT_EQ(LightA->index, 0);
  EXPECT_EQ(LightB->index, 1);
  GLfloat diffuse[4];
  glGetLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  EXPECT_EQ(diffuse[0], 1.0f);
  EXPECT_EQ(diffuse[1], 0.0f);
  EXPECT_EQ(diffuse[2], 0.0f);

  // 2048 for the spray and 30 for the water surface: the next number is the 2079th.
  EXPECT_EQ(RandomDrawCount(), 2078u);
  EXPECT_EQ(ParticleSpray->count, 512u);
  ASSERT_NE(SpriteStack, nullptr);
  EXPECT_NE(SpriteStack->mesh, nullptr);

  // Meshes came from the unpacked archive.
  EXPECT_GT(Grid01->vertexCount, 0u);
  EXPECT_GT(LargeFlor00->vertexCount, 0u);
}
