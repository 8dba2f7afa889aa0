/*
 * Encodes a pixel buffer as an 8-bit RGB or RGBA PNG through libpng, one row at a time.
 */
#include "tools/common/png_file.h"

#include <png.h>

#include <cstdio>

bool WritePngFile(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
                  bool bottomUp) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // An error in a later libpng call jumps back here and lands in this cleanup. The null checks
  // come first because png_jmpbuf needs a valid png.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * channels;
  for (int row = 0; row < height; ++row) {
    // With height 3 and bottomUp, picture rows 0, 1, 2 come from buffer rows 2, 1, 0.
    const int source = bottomUp ? height - 1 - row : row;
    png_write_row(png, const_cast<uint8_t*>(pixels) + stride * source);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}
