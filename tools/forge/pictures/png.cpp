/*
 * Flattens an Image to packed RGB bytes and passes them to the shared PNG writer, turning a failed
 * write into a message on stderr and false.
 */
#include "tools/forge/pictures/png.h"

#include <cstdio>

#include "tools/common/png_file.h"

bool WritePng(const std::filesystem::path& path, const Image& image) {
  constexpr int kChannels = 3;             // RGB
  constexpr bool kBottomRowFirst = false;  // an Image's rows run top to bottom
  const std::vector<uint8_t> rgb = ToRgbBytes(image);
  if (!WritePngFile(path.string(), rgb.data(), image.width, image.height, kChannels, kBottomRowFirst)) {
    std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}
