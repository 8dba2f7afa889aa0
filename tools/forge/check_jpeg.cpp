// Pictures for `check`: decoded whole by the show's decoder; reports the size or the decoder's
// message.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/jpeg_decoder.h"
#include "tools/forge/checkers.h"

CheckResult CheckJpeg(const std::filesystem::path& file, std::string& report) {
  std::FILE* stream = std::fopen(file.c_str(), "rb");
  if (!stream) {
    report = std::strerror(errno);
    return CheckResult::Failed;
  }
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  if (!decoder.ReadHeader(stream, width, height)) {  // closes the stream
    report = decoder.LastError();
    return CheckResult::Failed;
  }
  decoder.Decode();
  uint8_t* pixels = nullptr;
  if (!decoder.TakeImage(width, height, pixels)) {
    report = decoder.LastError();
    return CheckResult::Failed;
  }
  std::free(pixels);
  report = std::to_string(width) + "x" + std::to_string(height);
  return CheckResult::Passed;
}
