// What LoadAssets creates that another thread prepares for it: the catalogue's pictures
// (images/NAME.jpg) in the order their textures are created, and the two fonts.
#pragma once
#include <cstddef>
#include <cstdint>

#include "render/outline_font.h"

struct FontRequest {
  const char* face;
  int weight;  // Windows scale
  uint8_t italic;
  double extrusion;  // em units
};

inline constexpr FontRequest kFlatFontRequest{"Times new Roman", FontWeightHeavy, 0, 0.001};
inline constexpr FontRequest kDeepFontRequest{"Times new Roman", FontWeightBold, 0, 0.2};

inline constexpr const char* kCataloguePictures[] = {
    "Clouds00",    "Clouds01",     "Grass00",      "Grass01",     "GreetsWalls00", "Ground00",
    "Light00",     "Light01",      "Marble00",     "Marble01",    "Marble02",      "Metal00",
    "Metal01",     "Metal02",      "Picture00",    "Picture01",   "Picture02",     "Picture03",
    "Picture04",   "Picture05",    "Stone00",      "Stone01",     "IString00",     "IString01",
    "IString02",   "IString03",    "IString04",    "IString05",   "IString06",     "IString07",
    "Sun00",       "Sun01",        "Sun02",        "Water00",     "Frame00",       "HallFlor00",
    "HallRoof00",  "HallWalls00",  "HallColumn00", "UnderWood00", "UnderWalls00",  "UnderFlor00",
    "Logo",        "IntroFlor00",  "RoomFlor00",   "QV"};

inline constexpr size_t kCataloguePictureCount = sizeof kCataloguePictures / sizeof kCataloguePictures[0];
