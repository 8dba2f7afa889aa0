// Texture::LoadJpeg: a picture file into an upright RGB pixel buffer.
//
// The decoder gives rows top to bottom as blue, green, red, x; OpenGL takes row 0 as the bottom
// row. So texture row r is image row height − 1 − r, each pixel reordered to red, green, blue,
// written straight into the final buffer.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <string>

#include "assets/jpeg_decoder.h"
#include "assets/pixel_repack.h"
#include "assets/texture.h"
#include "platform/regular_file.h"

namespace {
// What stands in for a picture that did not decode: the show runs on with a grey texture.
void MakeMidGrey(Texture& texture) {
  texture.CreateBlank(1, 1, GL_RGB);
  if (texture.pixels) std::memset(texture.pixels, 128, 3);
}

void Report(const char* path, const char* message) {
  const size_t length = std::strlen(message);
  const bool endsLine = length > 0 && message[length - 1] == '\n';
  std::fprintf(stderr, "%s: %s%s", path, message, endsLine ? "" : "\n");
}
}  // namespace

bool Texture::LoadJpeg(const char* path, GLenum /*format: always GL_RGB*/, PictureAllowance* allowance) {
  // Regular files only: a FIFO would hang the start-up, a link to a device be read for ever.
  std::string problem;
  std::FILE* file = platform::OpenRegularFileStream(path, &problem);
  if (!file) {
    Report(path, problem.c_str());
    MakeMidGrey(*this);
    return false;
  }
  JpegDecoder decoder;
  decoder.DrawPixelsFrom(allowance);
  if (!decoder.ReadHeader(file, width, height)) {  // closes the file
    Report(path, decoder.LastError());
    MakeMidGrey(*this);
    return false;
  }
  decoder.Decode();
  // The picture is kept as decoded (its rest from the zero bytes beyond the end), and said.
  if (decoder.EndedEarly()) Report(path, "the file ends before the picture's data does; its rest is decoded from zeros");
  uint8_t* picture = nullptr;
  uint8_t* rgb = nullptr;
  const size_t rowPixels = static_cast<size_t>(width);
  if (!decoder.TakeImage(width, height, picture) ||
      !(rgb = static_cast<uint8_t*>(std::malloc(rowPixels * static_cast<size_t>(height) * 3)))) {
    Report(path, picture ? "Not enough memory for the texture" : decoder.LastError());
    std::free(picture);
    MakeMidGrey(*this);
    return false;
  }
  RepackBgraToRgbFlipped(picture, width, height, rgb);
  std::free(picture);
  std::free(pixels);
  pixels = rgb;
  format = GL_RGB;
  pixelCount = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
  return true;
}
