// tharnovelle-capture: plays the show offscreen with a fixed-step clock (frame k of a segment is
// drawn at k / fps seconds, fps a whole number or an exact fraction), so every frame is
// reproducible; needs no display server. Captures a range of the show as frame files, a WAV of
// its music, an MP4 and a manifest of per-frame hashes; renders single frames; compares two
// manifests.
//
// Every OpenGL error is reported on stderr with its segment and show time (checked after every
// frame); the exit code is then 1, as when a file cannot be written. 2: bad arguments.
#include <signal.h>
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
#include "base/settings.h"
#include "base/speed_switches.h"
#include "platform/memory.h"
#include "tools/capture/capture_host.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/manifest.h"
#include "tools/capture/single_frame.h"

namespace {

constexpr char Usage[] =
    "usage: tharnovelle-capture [--data DIR] [--size WxH] [--fps RATE] [--from S] [--to S] [--out DIR]\n"
    "                           [--video FILE.mp4] [--wav FILE] [--manifest FILE] [--log FILE]\n"
    "                           [--stats] [--no-speed-switches]\n"
    "       tharnovelle-capture [--data DIR] [--size WxH] [--fps RATE] --segment NAME --time T --png FILE\n"
    "                           [--lead S] [--no-speed-switches]\n"
    "       tharnovelle-capture --compare MANIFEST|DIR MANIFEST|DIR\n"
    "RATE is a whole number (30), a decimal (29.97) or a fraction (60000/1001).\n"
    "--no-speed-switches draws every frame the long way, without the show's fast paths (all on by\n"
    "default; each leaves every frame as it was). To check them over the whole show:\n"
    "  tharnovelle-capture --size 160x120 --fps 2 --manifest fast.txt\n"
    "  tharnovelle-capture --size 160x120 --fps 2 --manifest slow.txt --no-speed-switches\n"
    "  tharnovelle-capture --compare fast.txt slow.txt\n";

struct Arguments {
  CaptureOptions capture;
  std::string dataDir = ".";
  std::string segment;
  double time = -1;
  double lead = 0;
  std::string pngPath;
  std::string compare[2];
  bool noSpeedSwitches = false;
};

int Fail(const char* message, const char* detail = "") {
  std::fprintf(stderr, "tharnovelle-capture: %s%s\n%s", message, detail, Usage);
  return 2;
}

bool ParseDouble(const char* text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end != text && *end == '\0';
}

bool ParseSize(const char* text, int* w, int* h) {
  int consumed = 0;
  return std::sscanf(text, "%dx%d%n", w, h, &consumed) == 2 && text[consumed] == '\0' && *w >= 16 &&
         *h >= 16 && *w <= 8192 && *h <= 8192;
}

// Returns -1 when parsed, otherwise the exit code.
int Parse(int argc, char** argv, Arguments* a) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (option == "--compare") {
      if (i + 2 >= argc) return Fail("--compare takes two manifests or folders");
      a->compare[0] = argv[++i];
      a->compare[1] = argv[++i];
      continue;
    }
    if (option == "--stats") {
      a->capture.stats = true;
      continue;
    }
    if (option == "--no-speed-switches") {
      a->noSpeedSwitches = true;
      continue;
    }
    if (i + 1 >= argc) return Fail("missing value after ", argv[i]);
    const char* value = argv[++i];
    CaptureOptions& c = a->capture;
    if (option == "--data") a->dataDir = value;
    else if (option == "--size") {
      if (!ParseSize(value, &c.width, &c.height)) return Fail("bad --size ", value);
    } else if (option == "--fps") {
      if (!ParseFrameRate(value, &c.rate)) return Fail("bad --fps ", value);
    } else if (option == "--out") c.outDir = value;
    else if (option == "--video") c.videoPath = value;
    else if (option == "--wav") c.wavPath = value;
    else if (option == "--manifest") c.manifestPath = value;
    else if (option == "--from") {
      if (!ParseDouble(value, &c.from)) return Fail("bad --from ", value);
    } else if (option == "--to") {
      if (!ParseDouble(value, &c.to)) return Fail("bad --to ", value);
    } else if (option == "--log") c.logPath = value;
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
  const CaptureOptions& c = a->capture;
  const bool single = !a->segment.empty() || a->time >= 0 || !a->pngPath.empty();
  if (single && (a->segment.empty() || a->time < 0 || a->pngPath.empty()))
    return Fail("--segment, --time and --png go together");
  if (single && (!c.outDir.empty() || !c.videoPath.empty() || !c.wavPath.empty() || !c.manifestPath.empty()))
    return Fail("--out, --video, --wav and --manifest do not go with --segment");
  if (c.from > c.to) return Fail("--from is after --to");
  return -1;
}

// Output paths are taken relative to where the tool was started, before it moves to --data.
std::string Absolute(const std::string& path) {
  return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
}

// A manifest file, or a capture folder holding one.
std::string ManifestPathOf(const std::string& path) {
  return std::filesystem::is_directory(path) ? path + "/manifest.txt" : path;
}

// Prints what differs; 0 when nothing does, 1 when something does, 2 when one cannot be read.
int Compare(const std::string (&paths)[2]) {
  Manifest manifests[2];
  for (int i = 0; i < 2; ++i) {
    std::string error;
    if (!ReadManifest(ManifestPathOf(paths[i]), &manifests[i], &error)) {
      std::fprintf(stderr, "tharnovelle-capture: %s\n", error.c_str());
      return 2;
    }
    if (!manifests[i].complete) {
      std::fprintf(stderr, "tharnovelle-capture: %s is from a capture that did not finish\n", paths[i].c_str());
      return 2;
    }
  }
  const std::string differences = CompareManifests(manifests[0], manifests[1]);
  if (differences.empty()) {
    std::printf("same: %zu frames at %dx%d, %s fps, and the same sound\n", manifests[0].frames.size(),
                manifests[0].width, manifests[0].height, FormatFrameRate(manifests[0].rate).c_str());
    return 0;
  }
  std::fputs(differences.c_str(), stdout);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConfigureHeap();
  signal(SIGPIPE, SIG_IGN);  // a closed pipe to ffmpeg is an error to report, not a way to die
  Arguments a;
  if (const int code = Parse(argc, argv, &a); code >= 0) return code;
  if (!a.compare[0].empty()) return Compare(a.compare);
  if (a.noSpeedSwitches) TurnOffSpeedSwitches();

  CaptureOptions& c = a.capture;
  c.outDir = Absolute(c.outDir);
  if (!c.outDir.empty()) {
    if (c.wavPath.empty()) c.wavPath = c.outDir + "/music.wav";
    if (c.manifestPath.empty()) c.manifestPath = c.outDir + "/manifest.txt";
  }
  c.logPath = Absolute(c.logPath);
  c.videoPath = Absolute(c.videoPath);
  c.wavPath = Absolute(c.wavPath);
  c.manifestPath = Absolute(c.manifestPath);
  a.pngPath = Absolute(a.pngPath);
  if (!c.outDir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(c.outDir, error);
    if (error) return Fail("cannot create ", c.outDir.c_str());
  }
  if (chdir(a.dataDir.c_str()) != 0) return Fail("cannot enter ", a.dataDir.c_str());
  ScreenWidth = c.width;
  ScreenHeight = c.height;

  if (!a.segment.empty()) {
    CaptureHost host(c, nullptr);
    SetHost(&host);
    if (!PrepareShow()) {
      RemoveTempFiles();
      return 1;
    }
    const bool written = RenderSingleFrame(host, a.segment, a.time, a.lead, c.rate, a.pngPath);
    host.CheckGlErrors();
    RemoveTempFiles();
    return written && !host.Failed() ? 0 : 1;
  }

  CaptureSession session(c);
  std::string error;
  if (!session.Begin(&error)) {
    std::fprintf(stderr, "tharnovelle-capture: %s\n", error.c_str());
    return 1;
  }
  CaptureHost host(c, &session);
  if (host.Failed()) return 1;
  SetHost(&host);
  if (!PrepareShow()) {
    RemoveTempFiles();
    return 1;
  }
  if (!session.Start(&error)) {
    std::fprintf(stderr, "tharnovelle-capture: %s\n", error.c_str());
    RemoveTempFiles();
    return 1;
  }
  PlayShow();
  return session.Finish() && !host.Failed() ? 0 : 1;
}
