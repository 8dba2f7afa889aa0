// The show's window through SDL2: a hidden borderless pop-up with the show's pixel format, its
// OpenGL context, one event at a time, full screen (in a mode of the show's size, or scaled onto
// the desktop's) and the cursor.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum class WindowEventKind { None, Close, KeyDown, MouseMove, Resized };

// Virtual key codes as the show knows them.
constexpr int KeyEscape = 27;
constexpr int KeyF12 = 123;

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::None;
  int key = 0;        // KeyDown: KeyEscape, KeyF12 or 0 for any other key
  int width = 0;      // Resized: the new drawable size
  int height = 0;
};

// True when SDL finds a screen to show a window on: an X or Wayland display, or a text console's
// own screen (KMS/DRM). False when it finds none, or only a driver that shows nothing (SDL's
// offscreen and dummy drivers, which it falls back to): a show played there is seen by nobody.
bool ScreenAvailable();

// Creates the hidden window at (0, 0): RGBA 8 each, depth 24, stencil 8, double buffer,
// accumulation 16 each where the driver offers it (retried without), compatibility profile.
bool OpenWindow(int width, int height, const char* title, std::string* error);
// Creates the OpenGL context on the window and makes it current.
bool CreateWindowContext(std::string* error);
void DeleteWindowContext();
void SwapWindow();
// Takes at most one pending event off the queue; false when there was none.
bool PollOneEvent(WindowEvent* event);

// Switches to full screen at exactly width × height, at the offered refresh rate closest to
// refreshRate. Returns false (and leaves the window as it is, a pop-up of that size on the
// desktop) when no mode of that size exists.
bool SwitchToFullscreen(int width, int height, int refreshRate);
// Covers the whole screen without changing its mode: the window goes full screen at the
// desktop's size, and the show keeps drawing at width × height into an offscreen framebuffer
// that every swap scales onto the screen with its aspect kept and black bars
// (scaled_framebuffer.h). The window's size changes are then not reported, and WarpCursor takes
// coordinates in the show's picture. Needs the context. False, with the window left as it was,
// when no such framebuffer can be made.
bool FillScreenScaled(int width, int height, std::string* error);
// Leaves full screen (either kind), so the desktop's mode is as it was.
void RestoreDesktopMode();
void ShowAndFocusWindow();
void HideCursor();
void WarpCursor(int x, int y);  // in the show's pixels, from the top left

// The 32-bit millisecond clock; it wraps after about 49.7 days.
uint32_t Milliseconds();

}  // namespace platform
