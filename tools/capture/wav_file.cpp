/*
 * Streams samples to disk behind a 44-byte header whose sizes are known only at the end. Open
 * writes the header with a data size of zero, Append adds samples and counts their bytes, and
 * Close goes back to overwrite the header with the real count before renaming. The first failure
 * stays in writeError, which makes later appends fail and is reported by Close.
 */
#include "tools/capture/wav_file.h"

#include <cerrno>
#include <cstring>

#include "tools/capture/frame_rate.h"

namespace {

constexpr int Channels = 2;
constexpr int BytesPerValue = 2;
// The 36 is taken off so that 36 + dataBytes in MakeHeader cannot wrap and the cast in Close loses
// nothing.
constexpr int64_t MaxDataBytes = 0xFFFFFFFFLL - 36;  // the RIFF size field is 32 bits

void Put16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
  Put16(at, v & 0xFFFF);
  Put16(at + 2, v >> 16);
}

void MakeHeader(uint8_t header[44], uint32_t dataBytes) {
  std::memcpy(header, "RIFF", 4);
  Put32(header + 4, 36 + dataBytes);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  Put32(header + 16, 16);
  Put16(header + 20, 1);
  Put16(header + 22, Channels);
  Put32(header + 24, AudioSampleRate);
  Put32(header + 28, AudioSampleRate * Channels * BytesPerValue);
  Put16(header + 32, Channels * BytesPerValue);
  Put16(header + 34, 8 * BytesPerValue);
  std::memcpy(header + 36, "data", 4);
  Put32(header + 40, dataBytes);
}

}  // namespace

// A file still open here never went through Close, so its partial output is deleted.
WavWriter::~WavWriter() {
  if (file) {
    std::fclose(file);
    std::remove(partPath.c_str());
  }
}

bool WavWriter::Open(const std::string& p, std::string* error) {
  path = p;
  partPath = p + ".part";
  file = std::fopen(partPath.c_str(), "wb");
  if (!file) {
    *error = "cannot write " + partPath + ": " + std::strerror(errno);
    return false;
  }
  uint8_t header[44];
  MakeHeader(header, 0);
  // Open still returns true when this fails; Close reports it. EIO stands in for a zero errno,
  // since zero would read as success.
  if (std::fwrite(header, sizeof header, 1, file) != 1) writeError = errno ? errno : EIO;
  return true;
}

bool WavWriter::Append(const uint8_t* bytes, size_t size) {
  if (!file || writeError) return false;
  if (dataBytes + static_cast<int64_t>(size) > MaxDataBytes) writeError = EFBIG;
  else if (size && std::fwrite(bytes, size, 1, file) != 1) writeError = errno ? errno : EIO;
  if (writeError) return false;
  dataBytes += static_cast<int64_t>(size);
  return true;
}

bool WavWriter::Close(std::string* error) {
  if (!file) return true;
  uint8_t header[44];
  MakeHeader(header, static_cast<uint32_t>(dataBytes));
  if (!writeError && (std::fseek(file, 0, SEEK_SET) != 0 || std::fwrite(header, sizeof header, 1, file) != 1))
    writeError = errno ? errno : EIO;
  if (std::fclose(file) != 0 && !writeError) writeError = errno ? errno : EIO;
  file = nullptr;
  // Renaming waits for fclose, whose final flush can still fail.
  if (!writeError && std::rename(partPath.c_str(), path.c_str()) != 0) writeError = errno;
  if (!writeError) return true;
  *error = writeError == EFBIG ? "the sound is too long for a WAV file: " + path
                               : "cannot write " + path + ": " + std::strerror(writeError);
  std::remove(partPath.c_str());
  return false;
}
