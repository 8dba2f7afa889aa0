// `icon IN.jpg SIZE OUT.png`: the program's menu icon from one of the show's own pictures: the
// picture's centred square (the whole height of a landscape picture), averaged down to SIZE ×
// SIZE pixels and written as an RGB PNG. The build makes the hicolor icons with it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/png_file.h"
#include "tools/forge/commands.h"
#include "tools/forge/decode_picture.h"

namespace {

constexpr int kMaxIconSize = 1024;

// Averages the source pixels each output pixel covers (a box filter, exact for any ratio of whole
// pixels: edge pixels count with the part of them that is covered).
std::vector<uint8_t> AverageDown(const uint8_t* bgra, int stride, int left, int top, int side, int size) {
  std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
  const double scale = static_cast<double>(side) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double sum[3] = {}, weight = 0;
      const double x0 = x * scale, x1 = (x + 1) * scale, y0 = y * scale, y1 = (y + 1) * scale;
      for (int sy = static_cast<int>(y0); sy < y1 && sy < side; ++sy) {
        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(x0); sx < x1 && sx < side; ++sx) {
          const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
          const uint8_t* p = bgra + (static_cast<size_t>(top + sy) * stride + left + sx) * 4;
          sum[0] += w * p[2];
          sum[1] += w * p[1];
          sum[2] += w * p[0];
          weight += w;
        }
      }
      for (int c = 0; c < 3; ++c)
        rgb[(static_cast<size_t>(y) * size + x) * 3 + c] = static_cast<uint8_t>(sum[c] / weight + 0.5);
    }
  }
  return rgb;
}

}  // namespace

int RunIcon(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tharnovelle-forge icon IN.jpg SIZE OUT.png\n");
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[2], &end, 10);
  if (end == argv[2] || *end != '\0' || size < 1 || size > kMaxIconSize) {
    std::fprintf(stderr, "icon: SIZE must be a whole number from 1 to %d, not '%s'\n", kMaxIconSize, argv[2]);
    return 2;
  }
  DecodedPicture picture;
  if (!DecodePictureFile("icon", argv[1], &picture)) return 1;
  const int32_t width = picture.width, height = picture.height;
  uint8_t* pixels = picture.pixels;
  const int side = std::min(width, height);
  const std::vector<uint8_t> rgb =
      AverageDown(pixels, width, (width - side) / 2, (height - side) / 2, side, static_cast<int>(size));
  std::free(pixels);
  if (!WritePngFile(argv[3], rgb.data(), static_cast<int>(size), static_cast<int>(size), 3, false)) {
    std::fprintf(stderr, "icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
