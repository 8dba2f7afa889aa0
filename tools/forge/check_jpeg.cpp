// Pictures for `check`: decoded whole by the show's decoder; reports the size, the decoder's
// message, or that the file ends before its picture's data does (the show then decodes the rest
// from zeros, which shows as stripes). Only regular files are read.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/jpeg_decoder.h"
#include "platform/regular_file.h"
#include "tools/forge/checkers.h"

CheckResult CheckJpeg(const std::filesystem::path& file, std::string& report) {
  std::string problem;
  std::FILE* stream = platform::OpenRegularFileStream(file.c_str(), &problem);
  if (!stream) {
    report = problem;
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
  if (decoder.EndedEarly()) {
    report = "damaged: the file ends before the picture's data does (" + std::to_string(width) + "x" +
             std::to_string(height) + ")";
    return CheckResult::Failed;
  }
  report = std::to_string(width) + "x" + std::to_string(height);
  return CheckResult::Passed;
}
