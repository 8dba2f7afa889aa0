// tharnovelle-capture: plays the show offscreen with a fixed-step clock (frame k of a segment is
// drawn at k / fps seconds), so every frame is reproducible; needs no display server.
//
//   tharnovelle-capture [--data DIR] [--size WxH] [--fps N] [--out DIR] [--from S] [--to S]
//                       [--log FILE]
//   tharnovelle-capture [--data DIR] [--size WxH] [--fps N] --segment NAME --time T --png FILE
//                       [--lead S]
//
// Every OpenGL error is reported on stderr with its segment and show time (checked after every
// frame); the exit code is then 1, as when a frame cannot be written. 2: bad arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/main_loop.h"
#include "app/show_host.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "platform/memory.h"
#include "render/settings.h"
#include "tools/capture/capture_host.h"
#include "tools/capture/single_frame.h"

namespace {

struct Arguments {
  CaptureOptions capture;
  std::string dataDir = ".";
  std::string segment;
  double time = -1;
  double lead = 0;
  std::string pngPath;
};

int Fail(const char* message, const char* detail = "") {
  std::fprintf(stderr, "tharnovelle-capture: %s%s\n", message, detail);
  std::fprintf(stderr,
               "usage: tharnovelle-capture [--data DIR] [--size WxH] [--fps N] [--out DIR] [--from S] [--to S] "
               "[--log FILE]\n"
               "       tharnovelle-capture [--data DIR] [--size WxH] [--fps N] --segment NAME --time T --png FILE "
               "[--lead S]\n");
  return 2;
}

bool ParseDouble(const char* text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end != text && *end == '\0';
}

bool ParseInt(const char* text, int* value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v <= 0 || v > 100000) return false;
  *value = static_cast<int>(v);
  return true;
}

bool ParseSize(const char* text, int* w, int* h) {
  int consumed = 0;
  // Sizes the show could choose: whole pixels, a width divisible by 4 keeps BMP rows packed.
  return std::sscanf(text, "%dx%d%n", w, h, &consumed) == 2 && text[consumed] == '\0' && *w >= 16 &&
         *h >= 16 && *w <= 8192 && *h <= 8192;
}

// Returns 0 when parsed, otherwise the exit code.
int Parse(int argc, char** argv, Arguments* a) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Fail("missing value after ", argv[i]);
    const char* value = argv[++i];
    if (option == "--data") a->dataDir = value;
    else if (option == "--size") {
      if (!ParseSize(value, &a->capture.width, &a->capture.height)) return Fail("bad --size ", value);
    } else if (option == "--fps") {
      if (!ParseInt(value, &a->capture.fps)) return Fail("bad --fps ", value);
    } else if (option == "--out") a->capture.outDir = value;
    else if (option == "--from") {
      if (!ParseDouble(value, &a->capture.from)) return Fail("bad --from ", value);
    } else if (option == "--to") {
      if (!ParseDouble(value, &a->capture.to)) return Fail("bad --to ", value);
    } else if (option == "--log") a->capture.logPath = value;
    else if (option == "--segment") {
      if (!IsSegmentName(value)) return Fail("unknown segment ", value);
      a->segment = value;
    } else if (option == "--time") {
      if (!ParseDouble(value, &a->time) || a->time < 0) return Fail("bad --time ", value);
    } else if (option == "--lead") {
      if (!ParseDouble(value, &a->lead) || a->lead < 0) return Fail("bad --lead ", value);
    } else if (option == "--png") a->pngPath = value;
    else return Fail("unknown option ", option.c_str());
  }
  const bool single = !a->segment.empty() || a->time >= 0 || !a->pngPath.empty();
  if (single && (a->segment.empty() || a->time < 0 || a->pngPath.empty()))
    return Fail("--segment, --time and --png go together");
  if (single && !a->capture.outDir.empty()) return Fail("--out does not go with --segment");
  return 0;
}

// Output paths are taken relative to where the tool was started, before it moves to --data.
std::string Absolute(const std::string& path) {
  return path.empty() ? path : std::filesystem::absolute(path).string();
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConfigureHeap();
  Arguments a;
  if (const int code = Parse(argc, argv, &a)) return code;
  a.capture.outDir = Absolute(a.capture.outDir);
  a.capture.logPath = Absolute(a.capture.logPath);
  a.pngPath = Absolute(a.pngPath);
  if (!a.capture.outDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(a.capture.outDir, error);
    if (error) return Fail("cannot create ", a.capture.outDir.c_str());
  }
  if (chdir(a.dataDir.c_str()) != 0) return Fail("cannot enter ", a.dataDir.c_str());

  ScreenWidth = a.capture.width;
  ScreenHeight = a.capture.height;
  CaptureHost host(a.capture);
  if (host.Failed()) return 1;
  SetHost(&host);
  if (!PrepareShow()) {
    RemoveTempFiles();
    return 1;
  }
  if (!a.segment.empty()) {
    const bool written = RenderSingleFrame(host, a.segment, a.time, a.lead, a.capture.fps, a.pngPath);
    host.CheckGlErrors();
    RemoveTempFiles();
    return written && !host.Failed() ? 0 : 1;
  }
  PlayShow();
  return host.Failed() ? 1 : 0;
}
