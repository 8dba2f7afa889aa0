#include "app/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/show_host.h"
#include "base/gl.h"
#include "base/settings.h"
#include "platform/binary_file.h"

uint32_t ScreenshotCounter = 0;

namespace {
void Put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
void Put32(uint8_t* at, uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}
}  // namespace

std::array<uint8_t, BmpHeaderSize> MakeBmpHeader(int width, int height) {
  std::array<uint8_t, BmpHeaderSize> h{};
  const uint32_t pixelBytes = 3u * static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
  h[0] = 'B';
  h[1] = 'M';
  Put32(&h[2], BmpHeaderSize + pixelBytes);
  Put32(&h[10], BmpHeaderSize);  // offset of the pixel data
  Put32(&h[14], 40);             // size of the information header
  Put16(&h[18], static_cast<uint32_t>(width));   // bytes 20 and 21 stay 0
  Put16(&h[22], static_cast<uint32_t>(height));  // positive: bottom row first; 24 and 25 stay 0
  Put16(&h[26], 1);   // colour planes
  Put16(&h[28], 24);  // bits per pixel
  Put32(&h[34], pixelBytes);
  return h;
}

std::string ScreenshotFileName(uint32_t counter) {
  char name[32];
  std::snprintf(name, sizeof name, "screenshot%.3u.bmp", counter);
  return name;
}

namespace {
bool screenshotRequested = false;  // F12 seen; taken when the next frame is drawn
}

void RequestScreenshot() { screenshotRequested = true; }

void TakeRequestedScreenshot() {
  if (!screenshotRequested) return;
  screenshotRequested = false;
  SaveScreenshot();
}

void SaveScreenshot() {
  const int w = static_cast<int>(ScreenWidth), h = static_cast<int>(ScreenHeight);
  const auto header = MakeBmpHeader(w, h);

  // The picture is read from the back buffer right after a frame was drawn, before its swap:
  // Mesa's swap leaves nothing dependable in the back buffer, and its front buffer cannot be read
  // back under X. BGRA reads are several times cheaper than BGR on llvmpipe; repack on the CPU.
  std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());

  // Show the frame, then leave white in the back buffer: the caller's swap shows one frame of
  // white until the next frame is drawn.
  Host().Swap();
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);

  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) std::memcpy(&bgr[i * 3], &bgra[i * 4], 3);

  const std::string name = ScreenshotFileName(ScreenshotCounter);
  ++ScreenshotCounter;  // the next F12 takes the next number, whether this file is written or not
  BinaryFile file;
  const bool created = file.CreateForWriting(name.c_str());
  const bool written = created && file.Write(header.data(), BmpHeaderSize) == BmpHeaderSize &&
                       file.Write(bgr.data(), static_cast<uint32_t>(bgr.size())) == bgr.size();
  if (written) return;
  // The show goes on; the viewer running it from a terminal learns that no picture was saved, and
  // no truncated file is left to pass for one.
  const uint32_t error = file.lastError;
  file.Close();
  if (created) std::remove(name.c_str());
  std::error_code ignored;
  const char* why = error == ELOOP    ? "it is a symbolic link, which is not followed"
                    : error == EINVAL ? "it is not a regular file"
                                      : std::strerror(static_cast<int>(error));
  std::fprintf(stderr, "tharnovelle: screenshot not saved: cannot write %s in %s: %s\n", name.c_str(),
               std::filesystem::current_path(ignored).c_str(), why);
}
