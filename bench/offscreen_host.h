// The window's stand-in for the benchmarks: an offscreen context at the given size, nothing
// shown, no clock and no music. Installed as the show's host while it lives.
#pragma once
#include <cstdint>

#include "app/show_host.h"
#include "platform/offscreen.h"

class OffscreenHost final : public ShowHost {
 public:
  // With makesContext false the context is one the benchmark made already.
  OffscreenHost(int width, int height, bool makesContext) : width(width), height(height), makesContext(makesContext) {
    SetHost(this);
  }
  bool CreateWindow(int, int) override { return true; }
  bool CreateContext() override { return !makesContext || platform::CreateOffscreenContext(width, height); }
  void DeleteContext() override {
    if (makesContext) platform::DestroyOffscreenContext();
  }
  void Swap() override {}
  bool NextMessage(platform::WindowEvent*) override { return false; }
  void SwitchDisplayMode(int, int, int) override {}
  void ShowWindow() override {}
  void RestoreDesktopMode() override {}
  void WarpCursor(int, int) override {}
  uint64_t ClockNow() override { return 0; }
  double SecondsBetween(uint64_t, uint64_t) override { return 0; }
  void StartMusic(const char*) override {}
  void StopMusic() override {}

 private:
  int width, height;
  bool makesContext;
};
