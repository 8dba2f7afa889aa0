#include "tools/capture/capture_host.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/temp_files.h"
#include "platform/offscreen.h"
#include "render/gl.h"
#include "tools/common/png_file.h"

CaptureHost::CaptureHost(const CaptureOptions& o) : options(o) {
  if (!options.logPath.empty()) {
    log = std::fopen(options.logPath.c_str(), "w");
    if (!log) {
      std::fprintf(stderr, "tharnovelle-capture: cannot write %s\n", options.logPath.c_str());
      failed = true;
    }
  }
}

CaptureHost::~CaptureHost() {
  if (log) std::fclose(log);
}

bool CaptureHost::CreateWindow(int, int) { return true; }

bool CaptureHost::CreateContext() {
  const char* error = nullptr;
  if (platform::CreateOffscreenContext(options.width, options.height, &error)) return true;
  std::fprintf(stderr, "tharnovelle-capture: %s\n", error ? error : "no offscreen context");
  return false;
}

void CaptureHost::DeleteContext() { platform::DestroyOffscreenContext(); }

double CaptureHost::ShowTime() const {
  return showOrigin < 0 ? 0.0 : static_cast<double>(static_cast<int64_t>(swapCount) - showOrigin) / options.fps;
}

bool CaptureHost::WriteFrame(const std::string& path) {
  const int w = options.width, h = options.height;
  // BGRA reads are several times cheaper than RGB on llvmpipe; repack on the CPU.
  std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    rgb[i * 3] = bgra[i * 4 + 2];
    rgb[i * 3 + 1] = bgra[i * 4 + 1];
    rgb[i * 3 + 2] = bgra[i * 4];
  }
  if (WritePngFile(path, rgb.data(), w, h, 3, true)) return true;
  std::fprintf(stderr, "tharnovelle-capture: cannot write %s\n", path.c_str());
  failed = true;
  return false;
}

void CaptureHost::CheckGlErrors() {
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    std::fprintf(stderr, "tharnovelle-capture: OpenGL error 0x%04x in %s, at show second %.3f\n", error,
                 segment.c_str(), ShowTime());
    failed = true;
  }
}

void CaptureHost::Swap() {
  CheckGlErrors();
  if (!options.outDir.empty() && showOrigin >= 0) {
    const int64_t frame = static_cast<int64_t>(swapCount) - showOrigin;
    const double t = static_cast<double>(frame) / options.fps;
    if (t >= options.from && t <= options.to) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%06lld.png", static_cast<long long>(frame));
      WriteFrame(options.outDir + name);
    }
  }
  ++swapCount;
  // Nothing after the range is wanted: end the run here rather than play the rest of the show.
  if (showOrigin >= 0 && ShowTime() > options.to) {
    if (log) std::fclose(log);
    log = nullptr;
    RemoveTempFiles();
    std::exit(failed ? 1 : 0);
  }
}

void CaptureHost::Log(const std::string& event) {
  if (log) std::fprintf(log, "%.6f %s\n", ShowTime(), event.c_str());
}

void CaptureHost::StartMusic(const char* fileName) { Log(std::string("music-start ") + fileName); }
void CaptureHost::StopMusic() { Log("music-stop"); }

void CaptureHost::SegmentStarted(const char* name) {
  // Errors raised by the last segment's Teardown or by this one's Setup.
  segment = "the change from " + segment + " to " + name;
  CheckGlErrors();
  segment = name;
  if (showOrigin < 0 && std::string(name) == "scene1") showOrigin = static_cast<int64_t>(swapCount);
  Log(std::string("start ") + name);
}

void CaptureHost::ShowEnded() {
  segment = "shutdown";
  CheckGlErrors();
  Log("end");
}
