// Writes the JPEG fuzzer's seed corpus into DIR: small baseline files from libjpeg-turbo of every
// accepted MCU shape, odd sizes, restart intervals, standard and optimised Huffman tables.
#include <cstdio>
#include <string>

#include "tests/support/jpeg_pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: jpeg_fuzz_seeds DIR\n");
    return 2;
  }
  const int shapes[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  const int sizes[3][2] = {{8, 8}, {17, 9}, {40, 24}};
  int written = 0;
  for (const auto& shape : shapes) {
    for (const auto& size : sizes) {
      jpeg_pictures::EncodeOptions options;
      options.lumaH = shape[0];
      options.lumaV = shape[1];
      options.restartInterval = (written % 3 == 0) ? 1 : (written % 3 == 1 ? 0 : 3);
      options.quality = written % 2 ? 50 : 90;
      options.optimizeCoding = written % 4 == 3;
      const auto file = jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(size[0], size[1], written + 1), options);
      const std::string path = std::string(argv[1]) + "/seed" + std::to_string(written++) + ".jpg";
      std::FILE* out = std::fopen(path.c_str(), "wb");
      if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "jpeg_fuzz_seeds: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
