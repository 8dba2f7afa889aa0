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

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/data_folder.h"
#include "app/main_loop.h"
#include "app/show_host.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "platform/executable_folder.h"
#include "platform/memory.h"
#include "tools/capture/capture_help.h"
#include "tools/capture/capture_host.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/frame_seek.h"
#include "tools/capture/manifest.h"
#include "tools/capture/parallel_capture.h"
#include "tools/capture/single_frame.h"

namespace {

constexpr int MaxSupersample = 4;
constexpr int MaxJobs = 64;
constexpr int MaxRenderSide = 8192;
constexpr int64_t MaxSamplesPerFrame = 60 * AudioSampleRate;

struct Arguments {
  CaptureOptions capture;
  std::string dataDir;     // --data
  bool dataGiven = false;  // without --data: found as the show finds it (app/data_folder.h)
  std::string segment;
  double time = -1;
  double lead = 0;
  std::string pngPath;
  std::string compare[2];
  // Chunks for other machines (scripts/capture_on_hosts.sh).
  int planChunks = 0;           // --plan N: print the chunks, write nothing
  std::string joinDir;          // --join DIR
};

int Fail(const char* message, const char* detail = "") {
  std::fprintf(stderr, "tharnovelle-capture: %s%s\n%s", message, detail, CaptureUsage);
  return 2;
}

// A finite number: NaN and the infinities are no show time.
bool ParseDouble(const char* text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(*value);
}

bool ParseInt(const char* text, int low, int high, int* value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  *value = static_cast<int>(parsed);
  return true;
}

bool ParseSize(const char* text, int* w, int* h) {
  int consumed = 0;
  return std::sscanf(text, "%dx%d%n", w, h, &consumed) == 2 && text[consumed] == '\0' && *w >= 16 &&
         *h >= 16 && *w <= 8192 && *h <= 8192;
}

// What the options together must hold beyond each one alone; -1 when they do.
int CheckArchivalOptions(const Arguments& a, bool single) {
  const CaptureOptions& c = a.capture;
  const bool writes = !c.outDir.empty() || !c.videoPath.empty() || !c.wavPath.empty() || !c.manifestPath.empty() ||
                      !c.logPath.empty();
  if (a.compare[0].empty() && !single && !writes && a.planChunks == 0)
    return Fail("nothing to write: add --video FILE, --out DIR, --manifest FILE or --wav FILE, or --segment, "
                "--time and --png for one frame");
  if (c.RenderWidth() > MaxRenderSide || c.RenderHeight() > MaxRenderSide)
    return Fail("--supersample draws at most 8192 pixels a side: ask a smaller --size or a smaller factor");
  // A frame's sound is held in memory: at rates below one frame a minute it would not fit.
  const bool sound = !c.outDir.empty() || !c.videoPath.empty() || !c.wavPath.empty() || !a.joinDir.empty();
  if (sound && c.rate.SampleAt(1) > MaxSamplesPerFrame)
    return Fail("with sound, --fps takes rates of at least one frame a minute, not ", FormatFrameRate(c.rate).c_str());
  if (c.jobs > 1 && (single || !c.logPath.empty() || c.stats || c.chunk || !a.joinDir.empty()))
    return Fail("--jobs does not go with --segment, --log, --stats, --chunk or --join");
  if (!c.videoPath.empty()) {
    Container container;
    std::string error;
    if (!ContainerOfPath(c.videoPath, &container))
      return Fail("--video writes .mp4, .mkv or .mov files, and the name says which: ", c.videoPath.c_str());
    if (!CheckVideoFormat(c.format, container, &error)) return Fail(error.c_str());
  }
  if (c.chunk && (!c.outDir.empty() && c.manifestPath.empty()))
    return Fail("--chunk needs its own --manifest");
  return -1;
}

// Returns -1 when parsed, otherwise the exit code.
int Parse(int argc, char** argv, Arguments* a) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      std::fputs(CaptureHelp().c_str(), stdout);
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
      a->capture.noSpeedSwitches = true;
      continue;
    }
    if (option == "--chunk") {
      a->capture.chunk = true;
      continue;
    }
    if (i + 1 >= argc) return Fail("missing value after ", argv[i]);
    const char* value = argv[++i];
    CaptureOptions& c = a->capture;
    if (option == "--data") {
      a->dataDir = value;
      a->dataGiven = true;
    }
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
    // Archival capture.
    else if (option == "--supersample") {
      if (!ParseInt(value, 1, MaxSupersample, &c.supersample)) return Fail("--supersample takes 2, 3 or 4, not ", value);
    } else if (option == "--codec") {
      if (!ParseVideoCodec(value, &c.format.codec)) return Fail("--codec takes h264, h265, av1, ffv1 or prores, not ", value);
    } else if (option == "--crf") {
      if (!ParseInt(value, 0, 63, &c.format.crf)) return Fail("bad --crf ", value);
    } else if (option == "--preset") c.format.preset = value;
    else if (option == "--jobs") {
      if (!ParseInt(value, 1, MaxJobs, &c.jobs)) return Fail("--jobs takes 1 to 64, not ", value);
    } else if (option == "--progress-fd") {
      if (!ParseInt(value, 0, 1 << 20, &c.progressFd)) return Fail("bad --progress-fd ", value);
    } else if (option == "--plan") {
      if (!ParseInt(value, 1, MaxJobs * 16, &a->planChunks)) return Fail("bad --plan ", value);
    } else if (option == "--join") a->joinDir = value;
    else return Fail("unknown option ", option.c_str());
  }
  const CaptureOptions& c = a->capture;
  const bool single = !a->segment.empty() || a->time >= 0 || !a->pngPath.empty();
  if (single && (a->segment.empty() || a->time < 0 || a->pngPath.empty()))
    return Fail("--segment, --time and --png go together");
  if (single && (!c.outDir.empty() || !c.videoPath.empty() || !c.wavPath.empty() || !c.manifestPath.empty()))
    return Fail("--out, --video, --wav and --manifest do not go with --segment");
  if (c.from > c.to) return Fail("--from is after --to");
  if (const int code = CheckArchivalOptions(*a, single); code >= 0) return code;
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
  if (a.capture.noSpeedSwitches) TurnOffSpeedSwitches();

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
  if (!a.dataGiven) {
    // The current folder when it holds the show's data, otherwise the installed share folder.
    a.dataDir = FindShowData(platform::ExecutableFolder());
    if (a.dataDir.empty()) a.dataDir = ".";
  }
  // Several processes, or chunks made elsewhere: each chunk is a capture of its own.
  if (a.planChunks > 0) return PrintPlan(c, a.planChunks);
  if (!a.joinDir.empty()) return JoinCapture(c, Absolute(a.joinDir));
  if (c.jobs > 1) return RunParallelCapture(c, Absolute(a.dataDir), "/proc/self/exe");

  if (chdir(a.dataDir.c_str()) != 0) return Fail("cannot enter ", a.dataDir.c_str());
  ScreenWidth = c.RenderWidth();
  ScreenHeight = c.RenderHeight();
  DeferSignalsToShow();  // a signal stops the capture at the next frame, which says where
  ExitCodeSaysSignal();  // and a second one at once, never with the exit code of a finished run

  if (!a.segment.empty()) {
    int64_t frame = 0;
    std::string error;
    if (!ShowFrameAt(a.segment, a.time, c.rate, &frame, &error)) return Fail(error.c_str());
    return CaptureSingleFrame(c, frame, a.lead, a.pngPath);
  }

  CaptureSession session(c);
  std::string error;
  if (!session.Begin(&error)) {
    std::fprintf(stderr, "tharnovelle-capture: %s\n", error.c_str());
    return 1;
  }
  // A range that starts mid-show is planned by a child process while this one prepares.
  FrameSeek seek(c, SpanOfRange(c), a.lead);
  CaptureHost host(c, &session);
  if (host.Failed()) return 1;
  host.SetSeek(&seek);
  SetHost(&host);
  if (!PrepareShow()) {
    RemoveTempFiles();
    return 1;
  }
  if (!c.videoPath.empty()) seek.PlanBeforeTheShow();
  if (!session.Start(&error)) {
    std::fprintf(stderr, "tharnovelle-capture: %s\n", error.c_str());
    RemoveTempFiles();
    return 1;
  }
  PlayShow();
  return session.Finish() && !host.Failed() ? 0 : 1;
}
