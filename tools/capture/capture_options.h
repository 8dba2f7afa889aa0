// What a capture run makes, from the command line.
#pragma once
#include <string>

#include "tools/capture/frame_rate.h"
#include "tools/capture/video_format.h"

struct CaptureOptions {
  int width = 800;
  int height = 600;
  FrameRate rate;                // the capture clock: 30 frames a second unless told
  double from = 0.0;             // show seconds, scene 1 starting at 0
  double to = 1e300;
  std::string outDir;            // frame files; empty: none
  std::string wavPath;           // the music of the range; empty: none
  std::string manifestPath;      // empty: none
  std::string videoPath;         // a video through ffmpeg; empty: none
  std::string logPath;           // segment and music events; empty: none
  bool stats = false;            // print where the time went

  // Archival capture: antialiasing, the video's format, several processes.
  int supersample = 1;           // frames drawn at K × the size, each K × K block averaged
  VideoFormat format;            // codec, quality and container of --video
  int jobs = 1;                  // processes rendering chunks of the range at once
  bool noSpeedSwitches = false;  // every fast path of base/speed_switches.h off (passed to chunks)
  bool chunk = false;            // one chunk of a parallel capture: video without sound, no folder checks
  int progressFd = -1;           // frames captured so far, a line each, for a parallel capture's progress

  int RenderWidth() const { return width * supersample; }
  int RenderHeight() const { return height * supersample; }
};
