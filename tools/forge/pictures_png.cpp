/*
 * Writes an Image as an 8-bit RGB PNG with libpng's simplified API, printing libpng's message and
 * returning false on failure.
 */
#include "tools/forge/pictures_png.h"

#include <cstdio>

#include <png.h>

bool WritePng(const std::filesystem::path& path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGB;
  const std::vector<uint8_t> rgb = ToRgbBytes(image);
  // The stride is width * 3 because rows are packed without padding.
  if (!png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), image.width * 3, nullptr)) {
    std::fprintf(stderr, "pictures: cannot write %s: %s\n", path.c_str(), png.message);
    return false;
  }
  return true;
}
