/*
 * Holds a constant table that ties each picture's name to its size, tiling, chroma sampling and
 * drawing function, with lookup and encoding on top of it. A caller takes an entry from the whole
 * table or finds it by name, then hands it to MakePictureJpeg, which runs the entry's generator
 * and encodes the result. The entries live as long as the program, so pointers and spans to them
 * stay valid.
 */
#include "tools/forge/pictures/catalogue.h"

#include <array>

#include "tools/forge/pictures/generators.h"

namespace {
constexpr ChromaSampling kHalf = ChromaSampling::Half;  // 2 × 2 luma: textures
constexpr ChromaSampling kFull = ChromaSampling::Full;  // 1 × 1 luma: lettering, sprites, paintings
constexpr bool kTiles = true;   // drawn repeated: wraps without a seam
constexpr bool kOnce = false;   // drawn once on its quad

// Paintings hang on quads of 1.4 × 1 (the frame's unit quad scaled by 0.7 and 0.5).
constexpr int kPaintingWidth = 448, kPaintingHeight = 320;

// The digit is used twice: joined to the name as text and passed to the generator as the index, so
// PAINTING(3) is "Picture03" drawn by MakePainting(w, h, 3). The lambda captures nothing, which
// lets it convert to the plain function pointer in PictureSpec. The fixed 0 in the name suits
// single digits only.
#define PAINTING(i) \
  {"Picture0" #i, kPaintingWidth, kPaintingHeight, kOnce, kFull, [](int w, int h) { return MakePainting(w, h, i); }}
#define CAPTION(i) {"IString0" #i, 512, 256, kOnce, kFull, [](int w, int h) { return MakeCaption(w, h, i); }}

// The 46 has to match the number of rows. One row too many does not compile, but one too few
// leaves a zeroed entry at the end, whose null name and generator would break FindPicture and
// MakePictureJpeg.
const std::array<PictureSpec, 46> kPictures = {{
    {"Clouds00", 256, 256, kTiles, kHalf, MakeCirrus},
    {"Clouds01", 512, 512, kTiles, kHalf, MakeCumulus},
    {"Grass00", 256, 256, kTiles, kHalf, MakeHillGrass},
    {"Grass01", 512, 512, kTiles, kHalf, MakeMeadowGrass},
    {"GreetsWalls00", 512, 512, kTiles, kHalf, MakeRivetedPlates},
    {"Ground00", 512, 512, kTiles, kHalf, MakeDoorPlanks},
    {"Light00", 256, 256, kTiles, kHalf, MakeBeamLight},
    {"Light01", 256, 256, kTiles, kHalf, MakeLampGlass},
    {"Marble00", 512, 512, kTiles, kHalf, [](int w, int h) { return MakeMarble(w, h, 0); }},
    {"Marble01", 512, 512, kTiles, kHalf, [](int w, int h) { return MakeMarble(w, h, 1); }},
    {"Marble02", 512, 512, kTiles, kHalf, [](int w, int h) { return MakeMarble(w, h, 2); }},
    {"Metal00", 256, 256, kTiles, kHalf, [](int w, int h) { return MakeMetal(w, h, 0); }},
    {"Metal01", 256, 256, kTiles, kHalf, [](int w, int h) { return MakeMetal(w, h, 1); }},
    {"Metal02", 256, 256, kTiles, kHalf, [](int w, int h) { return MakeMetal(w, h, 2); }},
    PAINTING(0), PAINTING(1), PAINTING(2), PAINTING(3), PAINTING(4), PAINTING(5),
    {"Stone00", 512, 512, kTiles, kHalf, MakeFlagstones},
    {"Stone01", 512, 512, kTiles, kHalf, MakeAshlarWall},
    CAPTION(0), CAPTION(1), CAPTION(2), CAPTION(3), CAPTION(4), CAPTION(5), CAPTION(6), CAPTION(7),
    {"Sun00", 256, 256, kOnce, kFull, MakeSunDisc},
    {"Sun01", 256, 256, kOnce, kFull, MakeSunHalo},
    {"Sun02", 128, 128, kOnce, kFull, MakeFlareDisc},
    {"Water00", 256, 256, kTiles, kHalf, MakeWater},
    {"Frame00", 256, 256, kTiles, kHalf, MakeGildedFrame},
    {"HallFlor00", 512, 512, kTiles, kHalf, MakeChequeredMarble},
    {"HallRoof00", 512, 512, kTiles, kHalf, MakeCofferedCeiling},
    {"HallWalls00", 512, 512, kTiles, kHalf, MakePanelledWall},
    {"HallColumn00", 256, 256, kTiles, kHalf, MakeFlutedMarble},
    {"UnderWood00", 256, 256, kTiles, kHalf, MakeRoughTimber},
    {"UnderWalls00", 512, 512, kTiles, kHalf, MakeRubbleWall},
    {"UnderFlor00", 512, 512, kTiles, kHalf, MakeCobbles},
    {"Logo", 512, 256, kOnce, kFull, MakeGateSign},
    {"IntroFlor00", 512, 512, kTiles, kFull, MakeTempleMosaic},
    {"RoomFlor00", 512, 512, kTiles, kHalf, MakeGraniteTiles},
    {"QV", 768, 256, kOnce, kFull, MakeEndLogo},
}};

#undef PAINTING
#undef CAPTION
}  // namespace

std::span<const PictureSpec> PictureCatalogue() { return kPictures; }

// Compares whole names, case included, in table order; null when none matches, so callers must
// check before using the result.
const PictureSpec* FindPicture(std::string_view name) {
  for (const PictureSpec& entry : kPictures)
    if (name == entry.name) return &entry;
  return nullptr;
}

std::vector<uint8_t> MakePictureJpeg(const PictureSpec& entry) {
  const Image image = entry.generate(entry.width, entry.height);
  // An empty image has width 0 and fails this test as well, so a failed generator and one that
  // returns the wrong size both end in an empty result.
  if (image.width != entry.width || image.height != entry.height) return {};
  return EncodeJpeg(image, kPictureQuality, entry.sampling);
}
