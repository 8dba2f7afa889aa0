// A WAV file of 16-bit stereo PCM at 44100 Hz, written as the samples come. It is written under
// a temporary name and takes its own name only when Close has filled in the sizes, so a stopped
// capture never leaves a WAV whose header lies about its length.
//
//   offset  size  field
//        0     4  "RIFF"
//        4     4  36 + data size (little-endian, as every number here)
//        8     4  "WAVE"
//       12     4  "fmt "
//       16     4  16
//       20     2  1 (PCM)
//       22     2  2 channels
//       24     4  44100 samples a second
//       28     4  176400 bytes a second
//       32     2  4 bytes a sample frame
//       34     2  16 bits
//       36     4  "data"
//       40     4  data size
//       44        interleaved samples, left first
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates the temporary file beside `path`; false with the reason in *error.
  bool Open(const std::string& path, std::string* error);
  // Appends interleaved samples already in the file's byte order (4 bytes a sample frame).
  bool Append(const uint8_t* bytes, size_t size);
  // Fills in the sizes and gives the file its name.
  bool Close(std::string* error);
  int64_t SampleFrames() const { return dataBytes / 4; }

 private:
  std::string path, partPath;
  FILE* file = nullptr;
  int64_t dataBytes = 0;
  int writeError = 0;  // errno of the first failed write; 0 while all is well
};
