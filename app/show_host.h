// ShowHost: the seams between the show and the machine it plays on. The show's code runs
// unchanged on the real window (WindowHost: SDL window, wall clock, SDL2_mixer) and on the capture
// tool's offscreen surface (fixed-step clock, frames handed to a sink, music recorded).
#pragma once
#include <cstdint>

#include "platform/window.h"

class ShowHost {
 public:
  virtual ~ShowHost() = default;

  // Window and rendering context.
  virtual bool CreateWindow(int width, int height) = 0;  // hidden until ShowWindow
  virtual bool CreateContext() = 0;                       // made current
  virtual void DeleteContext() = 0;
  virtual void Swap() = 0;
  // Takes at most one pending message; false when there is none.
  virtual bool NextMessage(platform::WindowEvent* event) = 0;
  virtual void SwitchDisplayMode(int width, int height, int refreshRate) = 0;
  virtual void ShowWindow() = 0;  // shown, focused, cursor hidden
  virtual void RestoreDesktopMode() = 0;
  virtual void WarpCursor(int x, int y) = 0;

  // The frame clock: an opaque reading, and seconds between two readings.
  virtual uint64_t ClockNow() = 0;
  virtual double SecondsBetween(uint64_t start, uint64_t now) = 0;

  // Music.
  virtual void StartMusic(const char* fileName) = 0;
  virtual void StopMusic() = 0;

  // Notices for the capture tool's log; the window ignores them.
  virtual void SegmentStarted(const char* /*name*/) {}
  virtual void ShowEnded() {}
};

// The host in use; the real window's unless a tool installs another.
ShowHost& Host();
void SetHost(ShowHost* host);
