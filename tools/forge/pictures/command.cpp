// `picture NAME FILE`: draws one of the show's pictures into FILE, as JPEG exactly as the build
// writes it, or as PNG when FILE ends in .png; for looking at one picture while changing it.
#include <cstdio>
#include <fstream>

#include "tools/forge/commands.h"
#include "tools/forge/pictures/catalogue.h"
#include "tools/forge/pictures/png.h"

int RunPicture(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tharnovelle-forge picture NAME FILE\n");
    return 2;
  }
  const PictureSpec* entry = FindPicture(argv[1]);
  if (!entry) {
    std::fprintf(stderr, "picture: no picture named %s\n", argv[1]);
    return 1;
  }
  const std::filesystem::path path = argv[2];
  if (path.extension() == ".png") {
    const Image image = entry->generate(entry->width, entry->height);
    return !image.empty() && WritePng(path, image) ? 0 : 1;
  }
  const std::vector<uint8_t> jpeg = MakePictureJpeg(*entry);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
  return !jpeg.empty() && file ? 0 : 1;
}
