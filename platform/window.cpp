#include "platform/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/scaled_framebuffer.h"

namespace platform {
namespace {

struct WindowState {
  SDL_Window* window = nullptr;     // the show's pop-up
  SDL_GLContext context = nullptr;  // its OpenGL context
  bool fullscreen = false;          // full screen, in a mode of its own or at the desktop's
  ScaledFramebuffer scaled;         // active when the show is scaled onto the desktop's mode
} sdl;

void SetPixelFormat(bool withAccumulation) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const int accumulation = withAccumulation ? 16 : 0;
  SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, accumulation);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, accumulation);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, accumulation);
  SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, accumulation);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

}  // namespace

bool ScreenAvailable() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Wayland's library complains on stderr when it has no runtime folder to find a socket in; it
  // cannot connect then anyway, unless WAYLAND_DISPLAY names the socket's full path.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool waylandReachable = (runtime && *runtime) || (wayland && wayland[0] == '/');
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) continue;
    if (SDL_strcmp(driver, "wayland") == 0 && !waylandReachable) continue;
    if (SDL_VideoInit(driver) != 0) continue;
    const bool shows = SDL_GetNumVideoDisplays() > 0;
    // OpenWindow sets its hints before SDL starts its video again.
    SDL_VideoQuit();
    if (shows) return true;
  }
  return false;
}

bool OpenWindow(int width, int height, const char* title, std::string* error) {
  // SDL 2.26 minimises exclusive full-screen windows when they lose focus; the show keeps playing.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SIGINT and SIGTERM are the show's own (they remove the unpacked files): SDL's handlers would
  // only queue a quit event that nothing reads during start-up.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
  for (bool accumulation : {true, false}) {
    SetPixelFormat(accumulation);
    sdl.window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (sdl.window) return true;
  }
  if (error) *error = SDL_GetError();
  return false;
}


bool CreateWindowContext(std::string* error) {
  if (!sdl.window) {
    if (error) *error = "no window";
    return false;
  }
  sdl.context = SDL_GL_CreateContext(sdl.window);
  if (!sdl.context) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(sdl.window, sdl.context);
  return true;
}

void DeleteWindowContext() {
  if (sdl.context) {
    sdl.scaled.Destroy();
    SDL_GL_MakeCurrent(sdl.window, nullptr);
    SDL_GL_DeleteContext(sdl.context);
  }
  sdl.context = nullptr;
}

void SwapWindow() {
  if (!sdl.window) return;
  if (sdl.scaled.IsActive()) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(sdl.window, &width, &height);
    sdl.scaled.Present(width, height);
  }
  SDL_GL_SwapWindow(sdl.window);
}

bool PollOneEvent(WindowEvent* event) {
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  *event = WindowEvent{};
  switch (e.type) {
    case SDL_QUIT:
      event->kind = WindowEventKind::Close;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        event->kind = WindowEventKind::Close;
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !sdl.scaled.IsActive()) {
        // Scaled, the show's picture keeps its size whatever the window's: nothing to tell.
        event->kind = WindowEventKind::Resized;
        SDL_GL_GetDrawableSize(sdl.window, &event->width, &event->height);
      }
      break;
    case SDL_KEYDOWN:
      event->kind = WindowEventKind::KeyDown;
      if (e.key.keysym.sym == SDLK_ESCAPE) event->key = KeyEscape;
      else if (e.key.keysym.sym == SDLK_F12) event->key = KeyF12;
      break;
    case SDL_MOUSEMOTION:
      event->kind = WindowEventKind::MouseMove;
      break;
    default:
      break;
  }
  return true;
}

bool SwitchToFullscreen(int width, int height, int refreshRate) {
  if (!sdl.window) return false;
  // Only a mode of exactly the chosen size will do: SDL's "closest mode" may pick a larger one,
  // which would draw the show in a corner of the screen.
  SDL_DisplayMode best{};
  bool found = false;
  const int display = SDL_GetWindowDisplayIndex(sdl.window) < 0 ? 0 : SDL_GetWindowDisplayIndex(sdl.window);
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    if (mode.w != width || mode.h != height) continue;
    if (!found || std::abs(mode.refresh_rate - refreshRate) < std::abs(best.refresh_rate - refreshRate)) {
      best = mode;
      found = true;
    }
  }
  if (!found) return false;
  if (SDL_SetWindowDisplayMode(sdl.window, &best) != 0) return false;
  if (SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN) != 0) return false;
  sdl.fullscreen = true;
  return true;
}

bool FillScreenScaled(int width, int height, std::string* error) {
  if (!sdl.window || !sdl.context) {
    if (error) *error = "no window or context";
    return false;
  }
  if (!sdl.scaled.Create(width, height, error)) return false;
  // The window is also given the screen's size and place itself: full-screen state is the window
  // manager's to carry out, and without one (a bare X server) it would keep its old size.
  const int display = SDL_GetWindowDisplayIndex(sdl.window) < 0 ? 0 : SDL_GetWindowDisplayIndex(sdl.window);
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(display, &bounds) == 0) {
    SDL_SetWindowPosition(sdl.window, bounds.x, bounds.y);
    SDL_SetWindowSize(sdl.window, bounds.w, bounds.h);
  }
  if (SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    if (error) *error = SDL_GetError();
    sdl.scaled.Destroy();
    return false;
  }
  sdl.fullscreen = true;
  return true;
}

void RestoreDesktopMode() {
  if (sdl.window && sdl.fullscreen) SDL_SetWindowFullscreen(sdl.window, 0);
  sdl.fullscreen = false;
}

void ShowAndFocusWindow() {
  if (!sdl.window) return;
  SDL_ShowWindow(sdl.window);
  SDL_RaiseWindow(sdl.window);
  SDL_SetWindowInputFocus(sdl.window);
}

void HideCursor() { SDL_ShowCursor(SDL_DISABLE); }

void WarpCursor(int x, int y) {
  if (!sdl.window) return;
  if (sdl.scaled.IsActive()) {
    // From the show's picture to where it lies on the screen (the bars are symmetric, so the
    // rectangle's offset from the bottom is also its offset from the top).
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(sdl.window, &windowWidth, &windowHeight);
    const int w = sdl.scaled.Width(), h = sdl.scaled.Height();
    const ScreenRect r = FitWithBars(w, h, windowWidth, windowHeight);
    x = r.x + static_cast<int>(static_cast<long long>(x) * r.width / w);
    y = r.y + static_cast<int>(static_cast<long long>(y) * r.height / h);
  }
  SDL_WarpMouseInWindow(sdl.window, x, y);
}

uint32_t Milliseconds() { return SDL_GetTicks(); }

}  // namespace platform
