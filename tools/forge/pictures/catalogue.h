// The 46 pictures of the show: name, size, whether it tiles, its chroma sampling and the
// generator that draws it. The forge's build step encodes each into images/NAME.jpg.
//
// Sizes: pictures drawn repeated across walls, floors and shapes are powers of two and tile
// seamlessly; the others have the aspect of the quad they are drawn on (paintings 7 : 5,
// captions and the gate sign 2 : 1, the end-screen logo 3 : 1), since gluBuild2DMipmaps
// rescales them to powers of two when they are loaded.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/forge/pictures/image.h"
#include "tools/forge/pictures/jpeg.h"

struct PictureSpec {
  const char* name;  // file base name and the show's resource name
  int width, height;
  bool tiles;        // drawn repeated: the picture wraps without a seam
  ChromaSampling sampling;
  Image (*generate)(int width, int height);  // empty image when something it needs is missing
};

// JPEG quality of every picture.
inline constexpr int kPictureQuality = 90;

// All 46, in the order the show loads them.
std::span<const PictureSpec> PictureCatalogue();
const PictureSpec* FindPicture(std::string_view name);

// Draws and encodes one picture; empty when its generator failed.
std::vector<uint8_t> MakePictureJpeg(const PictureSpec& entry);
