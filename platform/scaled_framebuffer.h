// The show drawn at its own size anywhere: an offscreen framebuffer of the chosen mode's size
// (RGBA 8, depth 24, stencil 8) that is bound for drawing and reading in place of the window's,
// and scaled onto the whole screen at each swap with its aspect kept and black bars around it.
// Everything that reads the frame back (screen copies, screenshots) reads the framebuffer, so the
// show behaves exactly as at that size. Needs a current OpenGL context (3.0, or
// ARB_framebuffer_object).
#pragma once
#include <string>

namespace platform {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, y from the bottom as OpenGL counts
  bool operator==(const ScreenRect&) const = default;
};

// Where a picture of `width` × `height` lands on a screen of `screenWidth` × `screenHeight`:
// as large as fits with its aspect kept, centred. Bars fill the rest.
ScreenRect FitWithBars(int width, int height, int screenWidth, int screenHeight);

class ScaledFramebuffer {
 public:
  ScaledFramebuffer() = default;
  ScaledFramebuffer(const ScaledFramebuffer&) = delete;
  ScaledFramebuffer& operator=(const ScaledFramebuffer&) = delete;

  // Creates the framebuffer and binds it for drawing and reading. On failure nothing stays
  // bound or allocated and the reason goes to *error (when given).
  bool Create(int width, int height, std::string* error = nullptr);
  // Frees it (the context must be current) and binds the window's framebuffer again.
  void Destroy();
  bool IsActive() const { return framebuffer != 0; }
  int Width() const { return width; }
  int Height() const { return height; }

  // Draws the frame onto the window's back buffer of `screenWidth` × `screenHeight`, black bars
  // included, then binds the framebuffer again; the caller swaps. Leaves every other piece of
  // GL state as it found it.
  void Present(int screenWidth, int screenHeight);

 private:
  unsigned framebuffer = 0;
  unsigned colour = 0;        // renderbuffer, RGBA 8
  unsigned depthStencil = 0;  // renderbuffer, depth 24 + stencil 8
  int width = 0;
  int height = 0;
};

}  // namespace platform
