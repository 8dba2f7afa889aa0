// The capture tool's host: an EGL pbuffer instead of a window, a fixed-step clock (frame k of a
// segment at k × den / num seconds, advanced by each swap), a log of segment starts and music
// events, and every swapped show frame and music event handed to the capture session.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/show_host.h"
#include "tools/capture/capture_options.h"
#include "tools/capture/capture_session.h"
#include "tools/capture/frame_seek.h"

class CaptureHost final : public ShowHost {
 public:
  // `session` may be null (single frames).
  CaptureHost(const CaptureOptions& options, CaptureSession* session);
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
    return options.rate.Seconds(static_cast<int64_t>(now - start));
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
  // Writes show frame `frame` to `path` when it is drawn (single frames).
  void WriteFrameAt(int64_t frame, const std::string& path) {
    pngFrame = frame;
    pngPath = path;
  }
  // Frames before the seek's first drawn frame are played without drawing; null draws all.
  void SetSeek(FrameSeek* s) { seek = s; }

 private:
  void Log(const std::string& event);
  // Ends the process once the session has written everything.
  [[noreturn]] void EndCapture();
  // SIGINT, SIGTERM or SIGHUP asked the capture to stop: says where it stopped and ends the
  // process with 128 + the signal's number, what is written kept whole for the next run.
  [[noreturn]] void Interrupt();

  CaptureOptions options;
  CaptureSession* session;
  uint64_t swapCount = 0;       // frames swapped so far: the clock
  int64_t showOrigin = -1;      // swapCount at scene 1's first frame; -1 before it
  std::string segment = "start-up";  // the segment being drawn, for the logs and error reports
  uint64_t segmentStart = 0;    // swapCount at its first frame
  // For --stats: when the last swap ended (drawing time) and began (time per frame of a segment).
  std::chrono::steady_clock::time_point lastSwapEnd, previousSwapStart;
  std::string musicBeforeShow;  // music started before scene 1's first frame, which it starts with
  FILE* log = nullptr;
  FrameSeek* seek = nullptr;
  int64_t pngFrame = -1;
  std::string pngPath;
  bool failed = false;          // a file could not be written, or OpenGL raised an error
};
