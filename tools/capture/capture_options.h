// What a capture run makes, from the command line.
#pragma once
#include <string>

#include "tools/capture/frame_rate.h"

struct CaptureOptions {
  int width = 800;
  int height = 600;
  FrameRate rate;                // the capture clock: 30 frames a second unless told
  double from = 0.0;             // show seconds, scene 1 starting at 0
  double to = 1e300;
  std::string outDir;            // frame files; empty: none
  std::string wavPath;           // the music of the range; empty: none
  std::string manifestPath;      // empty: none
  std::string videoPath;         // MP4 through ffmpeg; empty: none
  std::string logPath;           // segment and music events; empty: none
  bool stats = false;            // print where the time went
};
