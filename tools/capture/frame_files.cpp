/*
 * Names, reads and writes the PNG files of single show frames. A write goes to a side name and is
 * renamed only when complete. The reader checks size, format and full decoding before a file found
 * under the final name is used again.
 */
#include "tools/capture/frame_files.h"

#include <png.h>

#include <cstdio>

#include "tools/common/png_file.h"

std::string FramePath(const std::string& dir, int64_t frame) {
  char name[40];
  std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(frame));
  return dir + name;
}

bool ReadKeptFrame(const std::string& path, int width, int height, std::vector<uint8_t>* rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Frames are written as 8-bit RGB without gamma or transparency, which read back unconverted.
  if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height) ||
      image.format != PNG_FORMAT_RGB) {
    // The read was begun but will not be finished, and finishing is what would otherwise free
    // libpng's state.
    png_image_free(&image);
    return false;
  }
  rgb->resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
}

bool WriteFrameFile(const std::string& path, const uint8_t* rgb, int width, int height) {
  const std::string part = path + ".part";
  if (WritePngFile(part, rgb, width, height, 3, false) && std::rename(part.c_str(), path.c_str()) == 0) return true;
  std::remove(part.c_str());
  return false;
}
