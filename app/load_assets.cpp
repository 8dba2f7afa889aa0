/*
 * Creates the show's textures, fonts, meshes and lights on the rendering thread, in one fixed
 * sequence, and stores them in the catalogue's globals. Decoded pictures and font glyphs come from
 * an AssetPreparation, which may be building them on a second thread. PictureRows separates
 * creating a picture's texture from uploading its pixels: rows queue up, are drained without
 * waiting between other work, and the last step of LoadAssets waits for the remainder. The context
 * must be current throughout.
 */
#include "app/load_assets.h"

#include "app/asset_preparation.h"
#include "app/data_folder.h"
#include "assets/catalogue.h"
#include "assets/mesh_fog_grid.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/mesh_strip.h"
#include "assets/mesh_terrain.h"
#include "assets/particle_spray.h"
#include "assets/texture.h"
#include "base/settings.h"
#include "render/light.h"
#include "render/outline_font.h"
#include "render/screen_effects.h"
#include "render/water_surface.h"

#include <deque>
#include <string>

namespace {

// Picture rows. A picture's texture is named at its row, so names follow the catalogue; its levels
// are uploaded once the preparation has decoded it, in catalogue order, so that meanwhile the
// show's thread gets on with the rows only it can do (font lists, meshes, lights) instead of
// waiting for pixels. Nothing draws before LoadAssets returns, and by then every picture is up.
class PictureRows {
 public:
  // Keeps a reference, so the preparation must outlive this object. In the initialiser the inner
  // name is the parameter, the outer one the member.
  explicit PictureRows(AssetPreparation& preparation) : preparation(preparation) {}

  // The returned texture may still lack its pixels; they are certain to be uploaded only after
  // UploadAll. The name is kept as a pointer, not copied, so it must stay valid until then, as
  // string literals do.
  Texture* Create(const char* name) {
    auto* t = new Texture;
    t->CreateMipmapped2D();
    // Queued before the upload attempt, so a picture that is already decoded goes up at once, but
    // still after every earlier row.
    waiting.push_back({t, name});
    UploadDecoded();
    return t;
  }
  // Uploads the waiting pictures the preparation has finished, stopping at the first it has not.
  void UploadDecoded() {
    while (!waiting.empty() && preparation.NextPictureReady()) UploadNext();
  }
  // Uploads every waiting picture, building or waiting for the rest.
  void UploadAll() {
    while (!waiting.empty()) UploadNext();
  }

 private:
  // A row whose texture exists but whose pixels are not uploaded yet. It does not own the texture,
  // which the catalogue's global also points to.
  struct Waiting {
    Texture* texture;
    const char* name;
  };

  // Hands over the oldest row. TakePicture accepts a name only when it is the next in
  // kCataloguePictures, so the queue has to run in that same order. It builds the picture here or
  // waits when it is not ready, which is why UploadDecoded asks NextPictureReady first. The queue
  // must not be empty.
  void UploadNext() {
    const Waiting next = waiting.front();
    waiting.pop_front();
    PreparedPicture prepared = preparation.TakePicture(next.name);
    Texture* t = next.texture;
    // A miss does not advance the preparation: if "Clouds01" is expected and "Grass00" comes, each
    // later name also misses until "Clouds01" is asked for. The show still gets its pictures, but
    // decodes them on this thread.
    if (!prepared.texture) {  // asked for out of order: loaded here the plain way
      // Draws on the same allowance as the prepared pictures, so the limit on their total pixels
      // covers both ways of loading.
      t->LoadJpeg(ShowDataPath(std::string("images/") + next.name + ".jpg").c_str(), GL_RGB, &preparation.Allowance());
      t->UploadLevels(nullptr);
      return;
    }
    // The prepared object is dropped when this function returns; the pixels move to the texture
    // that was created at the picture's row and that the global points to.
    t->TakePixels(*prepared.texture);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Where GLU would shrink the picture to fit this renderer, GLU makes the levels.
    t->UploadLevels(MipmapChainApplies(prepared.mipmaps, maxSize) ? &prepared.mipmaps : nullptr);
  }

  AssetPreparation& preparation;
  std::deque<Waiting> waiting;
};

// The flag goes straight to Upload and decides whether the blank texture gets mipmap levels.
Texture* Blank512(bool mipmapped) {
  auto* t = new Texture;
  t->CreateBlank(512, 512, GL_RGBA);
  t->Upload(mipmapped);
  return t;
}

// Takes the screen's own size instead of a fixed square, and goes up as a rectangle texture with
// nearest filtering.
Texture* ScreenCopy(int w, int h) {
  auto* t = new Texture;
  t->CreateBlank(w, h, GL_RGBA);
  t->UploadRectangle(GL_NEAREST);
  return t;
}

// Adds the extension, so "Step00" loads "Step00.gm". Unlike the pictures, the path does not go
// through ShowDataPath. Any type with a default constructor and a Load taking a path fits.
template <typename Mesh>
Mesh* LoadMesh(const char* name) {
  auto* mesh = new Mesh;
  mesh->Load((std::string(name) + ".gm").c_str());
  return mesh;
}

}  // namespace

// Creation order fixes texture names, display-list ranges, light numbers and the random
// sequence: keep it exactly as it is, including the resources nothing draws.
void LoadAssets() {
  // Starts its worker here and joins it on return, so nothing is prepared ahead of this call.
  // Starting a preparation earlier and passing it to the other overload gains that overlap.
  AssetPreparation preparation;
  LoadAssets(preparation);
}

void LoadAssets(AssetPreparation& preparation) {
  const int w = static_cast<int>(ScreenWidth), h = static_cast<int>(ScreenHeight);
  PictureRows pictures(preparation);
  // Blocks until the flat font is made. If the worker is still on it, this thread builds pictures
  // meanwhile; the deep font is left alone because it may reuse the flat font's shapes.
  FlatFont = new OutlineFont(preparation.TakeFlatFontGlyphs());  // kFlatFontRequest
  Clouds00 = pictures.Create("Clouds00");
  Clouds01 = pictures.Create("Clouds01");
  // These four blank textures stand between picture rows and take their texture names there. They
  // are not in kCataloguePictures, so they do not disturb the order of the pictures.
  Target512A = Blank512(false);
  Target512B = Blank512(true);
  ScreenCopyA = ScreenCopy(w, h);
  ScreenCopyB = ScreenCopy(w, h);
  Grass00 = pictures.Create("Grass00");
  Grass01 = pictures.Create("Grass01");
  GreetsWalls00 = pictures.Create("GreetsWalls00");
  Ground00 = pictures.Create("Ground00");
  Light00 = pictures.Create("Light00");
  Light01 = pictures.Create("Light01");
  Marble00 = pictures.Create("Marble00");
  Marble01 = pictures.Create("Marble01");
  Marble02 = pictures.Create("Marble02");
  Metal00 = pictures.Create("Metal00");
  Metal01 = pictures.Create("Metal01");
  Metal02 = pictures.Create("Metal02");
  // The string, not the variable, must match kCataloguePictures. Some globals carry a prefix
  // because a mesh uses the same base name: "Picture00" is both a picture here and a mesh further
  // down.
  TexturePicture00 = pictures.Create("Picture00");
  Picture01 = pictures.Create("Picture01");
  Picture02 = pictures.Create("Picture02");
  Picture03 = pictures.Create("Picture03");
  Picture04 = pictures.Create("Picture04");
  Picture05 = pictures.Create("Picture05");
  Stone00 = pictures.Create("Stone00");
  Stone01 = pictures.Create("Stone01");
  IString00 = pictures.Create("IString00");
  IString01 = pictures.Create("IString01");
  IString02 = pictures.Create("IString02");
  IString03 = pictures.Create("IString03");
  IString04 = pictures.Create("IString04");
  IString05 = pictures.Create("IString05");
  IString06 = pictures.Create("IString06");
  IString07 = pictures.Create("IString07");
  Sun00 = pictures.Create("Sun00");
  Sun01 = pictures.Create("Sun01");
  Sun02 = pictures.Create("Sun02");
  TextureWater00 = pictures.Create("Water00");
  Frame00 = pictures.Create("Frame00");
  TextureHallFlor00 = pictures.Create("HallFlor00");
  TextureHallRoof00 = pictures.Create("HallRoof00");
  HallWalls00 = pictures.Create("HallWalls00");
  HallColumn00 = pictures.Create("HallColumn00");
  UnderWood00 = pictures.Create("UnderWood00");
  UnderWalls00 = pictures.Create("UnderWalls00");
  TextureUnderFlor00 = pictures.Create("UnderFlor00");
  Logo = pictures.Create("Logo");
  IntroFlor00 = pictures.Create("IntroFlor00");
  RoomFlor00 = pictures.Create("RoomFlor00");
  // Last entry of kCataloguePictures. A new picture needs a row here and an entry there, at the
  // same position among the pictures.
  QV = pictures.Create("QV");

  LightEXT00 = LoadMesh<StripMesh>("LightEXT00");
  Cylinder00 = LoadMesh<StripMesh>("Cylinder00");
  Cylinder01 = LoadMesh<StripMesh>("Cylinder01");
  Cylinder02 = LoadMesh<StripMesh>("Cylinder02");
  // A poll that does not wait: it uploads what is decoded so far before the deep font may hold
  // this thread up.
  pictures.UploadDecoded();
  DeepFont = new OutlineFont(preparation.TakeDeepFontGlyphs());  // kDeepFontRequest
  // Polled again because waiting for the deep font can itself have built pictures on this thread.
  pictures.UploadDecoded();
  Step00 = LoadMesh<StripMesh>("Step00");
  Walls00 = LoadMesh<StripMesh>("Walls00");
  Altar00 = LoadMesh<PropMesh>("Altar00");
  Column01 = LoadMesh<PropMesh>("Column01");
  Cone00 = LoadMesh<PropMesh>("Cone00");
  Hex00 = LoadMesh<PropMesh>("Hex00");
  Sphere00 = LoadMesh<PropMesh>("Sphere00");
  Sphere01 = LoadMesh<PropMesh>("Sphere01");
  Tree00 = LoadMesh<PropMesh>("Tree00");
  Bath00 = LoadMesh<PropMesh>("Bath00");
  Column00 = LoadMesh<PropMesh>("Column00");
  Grid00 = LoadMesh<FogGridMesh>("Grid00");
  Grid02 = LoadMesh<FogGridMesh>("Grid02");
  Grid03 = LoadMesh<FogGridMesh>("Grid03");
  Grid01 = LoadMesh<TerrainMesh>("Grid01");
  Mountain00 = LoadMesh<TerrainMesh>("Mountain00");
  // LightA comes before LightB because light numbers follow creation order. Both start with the
  // same values; only LightB is then given a red diffuse colour.
  LightA = new Light(0, 0, 0, 0.1f, 0.1f, 0.1f, GL_QUADRATIC_ATTENUATION);
  LightB = new Light(0, 0, 0, 0.1f, 0.1f, 0.1f, GL_QUADRATIC_ATTENUATION);
  LightB->setDiffuse(1, 0, 0);
  ParticleSpray = new ParticleSprayRecord(512);
  SpriteStack = new SpriteStackHolder;
  // The holder has to exist before its mesh can be attached, so this grid is loaded here and not
  // with the other FogGridMesh rows.
  SpriteStack->mesh = LoadMesh<FogGridMesh>("Grid04");
  BalconWalls00 = LoadMesh<RoomMesh>("BalconWalls00");
  EntryFlor00 = LoadMesh<RoomMesh>("EntryFlor00");
  EntryRoof00 = LoadMesh<RoomMesh>("EntryRoof00");
  EntryFStairs00 = LoadMesh<RoomMesh>("EntryFStairs00");
  EntryDStairs00 = LoadMesh<RoomMesh>("EntryDStairs00");
  EntryFWalls00 = LoadMesh<RoomMesh>("EntryFWalls00");
  EntryLWalls00 = LoadMesh<RoomMesh>("EntryLWalls00");
  EntryRWalls00 = LoadMesh<RoomMesh>("EntryRWalls00");
  MeshHallRoof00 = LoadMesh<RoomMesh>("HallRoof00");
  MeshHallFlor00 = LoadMesh<RoomMesh>("HallFlor00");
  HallLWalls00 = LoadMesh<RoomMesh>("HallLWalls00");
  HallRWalls00 = LoadMesh<RoomMesh>("HallRWalls00");
  LargeFlor00 = LoadMesh<RoomMesh>("LargeFlor00");
  LargeRoof00 = LoadMesh<RoomMesh>("LargeRoof00");
  LargeFWalls00 = LoadMesh<RoomMesh>("LargeFWalls00");
  LargeBWalls00 = LoadMesh<RoomMesh>("LargeBWalls00");
  LargeLWalls00 = LoadMesh<RoomMesh>("LargeLWalls00");
  LargeRWalls00 = LoadMesh<RoomMesh>("LargeRWalls00");
  LargeFStairs00 = LoadMesh<RoomMesh>("LargeFStairs00");
  LargeDStairs00 = LoadMesh<RoomMesh>("LargeDStairs00");
  LargeLStairs00 = LoadMesh<RoomMesh>("LargeLStairs00");
  LargeRStairs00 = LoadMesh<RoomMesh>("LargeRStairs00");
  MeshUnderFlor00 = LoadMesh<RoomMesh>("UnderFlor00");
  UnderRoof00 = LoadMesh<RoomMesh>("UnderRoof00");
  UnderFWalls00 = LoadMesh<RoomMesh>("UnderFWalls00");
  UnderBWalls00 = LoadMesh<RoomMesh>("UnderBWalls00");
  UnderLWalls00 = LoadMesh<RoomMesh>("UnderLWalls00");
  UnderRWalls00 = LoadMesh<RoomMesh>("UnderRWalls00");
  Intro00 = LoadMesh<RoomMesh>("Intro00");
  MeshPicture00 = LoadMesh<RoomMesh>("Picture00");
  pictures.UploadDecoded();
  MeshWater00 = new WaterSurface;
  MeshWater00->Load("Water00.gm");
  // Has to run before returning: PictureRows uploads nothing when destroyed, so rows still queued
  // would keep textures without pixels. Left until last, it gives the worker the most time and
  // makes this thread wait the least.
  pictures.UploadAll();
}
