// The catalogue on the forge's data: everything created in its fixed order.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/temp_files.h"
#include "app/unpack.h"
#include "assets/asset_preparation.h"
#include "assets/catalogue.h"
#include "assets/mesh_room.h"
#include "assets/mesh_terrain.h"
#include "assets/particle_spray.h"
#include "assets/texture.h"
#include "render/light.h"
#include "render/random.h"
#include "tests/support/gl_fixture.h"

using CatalogueTest = GlTest;

TEST_F(CatalogueTest, CreatesEverythingInOrder) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(THARNOVELLE_SHOW_DIR);
  ResetRandom();
  NextLightIndex = 0;
  ASSERT_TRUE(UnpackArchive("data.gm"));
  AssetPreparation preparation;
  LoadAssets(preparation);
  RemoveTempFiles();
  // Every picture and both fonts came from the second thread, in catalogue order.
  EXPECT_EQ(preparation.MissedPictures(), 0u);
  std::filesystem::current_path(previous);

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
