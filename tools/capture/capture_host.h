// The capture tool's host: an EGL pbuffer instead of a window, a fixed-step clock (one frame every
// 1/fps seconds, advanced by each swap), frames written as PNG within a range of show time, music
// recorded as start/stop events, and a log of segment starts.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/show_host.h"

struct CaptureOptions {
  int width = 800;
  int height = 600;
  int fps = 30;
  std::string outDir;            // empty: no frames written
  double from = 0.0;             // show seconds, scene 1 starting at 0
  double to = 1e300;
  std::string logPath;           // empty: no log
};

class CaptureHost final : public ShowHost {
 public:
  explicit CaptureHost(const CaptureOptions& options);
  ~CaptureHost() override;

  bool CreateWindow(int width, int height) override;
  bool CreateContext() override;
  void DeleteContext() override;
  void Swap() override;
  bool NextMessage(platform::WindowEvent*) override { return false; }
  void SwitchDisplayMode(int, int, int) override {}
  void ShowWindow() override {}
  void RestoreDesktopMode() override {}
  void WarpCursor(int, int) override {}

  uint64_t ClockNow() override { return swapCount; }
  double SecondsBetween(uint64_t start, uint64_t now) override {
    return static_cast<double>(now - start) / options.fps;
  }

  void StartMusic(const char* fileName) override;
  void StopMusic() override;
  void SegmentStarted(const char* name) override;
  void ShowEnded() override;

  // Show time of the next frame to be drawn (0 until scene 1 starts).
  double ShowTime() const;
  bool Failed() const { return failed; }
  // Reports every OpenGL error raised since the last check on stderr, with the segment and the
  // show time of the frame, and marks the run failed. Runs after every frame and at the end.
  void CheckGlErrors();

  // Reads the current frame and writes it as a PNG.
  bool WriteFrame(const std::string& path);

 private:
  void Log(const std::string& event);

  CaptureOptions options;
  uint64_t swapCount = 0;       // frames swapped so far: the clock
  int64_t showOrigin = -1;      // swapCount at scene 1's first frame; -1 before it
  std::string segment = "start-up";  // the segment being drawn, for the error reports
  FILE* log = nullptr;
  bool failed = false;          // a frame could not be written, or OpenGL raised an error
};
