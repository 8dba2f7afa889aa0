// `decode IN.jpg OUT.ppm`: decodes a picture with the show's decoder and writes it as a binary
// PPM (P6, top row first). A refused picture: the decoder's message on stderr, exit status 1.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/forge/commands.h"
#include "tools/forge/decode_picture.h"

int RunDecode(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tharnovelle-forge decode IN.jpg OUT.ppm\n");
    return 2;
  }
  DecodedPicture picture;
  if (!DecodePictureFile("decode", argv[1], &picture)) return 1;
  const int32_t width = picture.width, height = picture.height;
  const uint8_t* pixels = picture.pixels;

  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> rgb(count * 3);
  for (size_t i = 0; i < count; ++i) {
    rgb[i * 3 + 0] = pixels[i * 4 + 2];
    rgb[i * 3 + 1] = pixels[i * 4 + 1];
    rgb[i * 3 + 2] = pixels[i * 4 + 0];
  }
  std::free(picture.pixels);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "decode: cannot create %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "decode: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
