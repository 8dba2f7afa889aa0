#include "tools/forge/pictures/png.h"

#include <cstdio>

#include "tools/common/png_file.h"

bool WritePng(const std::filesystem::path& path, const Image& image) {
  const std::vector<uint8_t> rgb = ToRgbBytes(image);
  if (!WritePngFile(path.string(), rgb.data(), image.width, image.height, 3, false)) {
    std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
