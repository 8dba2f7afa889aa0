// The real window: SDL2 window and context, SDL's millisecond clock, SDL2_mixer.
#include <cstdio>
#include <string>

#include "app/show_host.h"
#include "app/temp_files.h"
#include "platform/music.h"
#include "platform/window.h"

namespace {

class WindowHost final : public ShowHost {
 public:
  bool CreateWindow(int width, int height) override {
    std::string error;
    if (platform::OpenWindow(width, height, "OpenGL window", &error)) return true;
    std::fprintf(stderr, "window: %s\n", error.c_str());
    return false;
  }
  bool CreateContext() override {
    std::string error;
    if (platform::CreateWindowContext(&error)) return true;
    std::fprintf(stderr, "context: %s\n", error.c_str());
    return false;
  }
  void DeleteContext() override { platform::DeleteWindowContext(); }
  void Swap() override { platform::SwapWindow(); }
  bool NextMessage(platform::WindowEvent* event) override { return platform::PollOneEvent(event); }
  void SwitchDisplayMode(int width, int height, int refreshRate) override {
    // A mode of exactly the chosen size where the display offers one; otherwise the picture,
    // still drawn at the chosen size, is scaled onto the whole screen in the desktop's mode.
    if (platform::SwitchToFullscreen(width, height, refreshRate)) {
      DeferSignalsToShow();  // a signal must not leave the desktop in the show's mode
      return;
    }
    std::string error;
    if (!platform::FillScreenScaled(width, height, &error))
      std::fprintf(stderr, "full screen: %s; the show plays in a window\n", error.c_str());
  }
  void ShowWindow() override {
    platform::ShowAndFocusWindow();
    platform::HideCursor();
  }
  void RestoreDesktopMode() override { platform::RestoreDesktopMode(); }
  void WarpCursor(int x, int y) override { platform::WarpCursor(x, y); }

  uint64_t ClockNow() override { return platform::Milliseconds(); }
  double SecondsBetween(uint64_t start, uint64_t now) override {
    // Modulo 2^32 ms, so a wrap of the counter during the show changes nothing.
    return static_cast<uint32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start)) * 0.001;
  }

  void StartMusic(const char* fileName) override { platform::MusicStart(fileName); }
  void StopMusic() override { platform::MusicStop(); }
};

WindowHost windowHost;
ShowHost* currentHost = &windowHost;

}  // namespace

ShowHost& Host() { return *currentHost; }
void SetHost(ShowHost* host) { currentHost = host ? host : &windowHost; }
