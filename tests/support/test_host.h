// A ShowHost for GL tests: the fixture's EGL context stands for the window's, swaps are counted,
// the clock is a frame counter, music calls are recorded. Installed for the life of the object.
#pragma once
#include <string>
#include <vector>

#include "app/show_host.h"

class TestHost final : public ShowHost {
 public:
  TestHost() { SetHost(this); }
  ~TestHost() override { SetHost(nullptr); }

  bool CreateWindow(int, int) override { return true; }
  bool CreateContext() override { return true; }  // the fixture's context is current already
  void DeleteContext() override {}
  void Swap() override { ++swaps; }
  bool NextMessage(platform::WindowEvent*) override { return false; }
  void SwitchDisplayMode(int, int, int) override {}
  void ShowWindow() override {}
  void RestoreDesktopMode() override {}
  void WarpCursor(int, int) override {}
  uint64_t ClockNow() override { return swaps; }
  double SecondsBetween(uint64_t start, uint64_t now) override { return (now - start) / 30.0; }
  void StartMusic(const char* fileName) override { music.push_back(std::string("start ") + fileName); }
  void StopMusic() override { music.push_back("stop"); }

  int swaps = 0;
  std::vector<std::string> music;
};
