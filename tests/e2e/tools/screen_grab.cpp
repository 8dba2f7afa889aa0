// screen-grab: writes what an X display shows (its root window, every window on it) as a PNG, so
// the end-to-end tests can look at the dialog and the show the way a viewer sees them.
//   screen-grab OUT.png               the whole screen of $DISPLAY
//   screen-grab OUT.png X Y W H       that rectangle of it
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/common/png_file.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: screen-grab OUT.png [X Y W H]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "screen-grab: cannot open the display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  int x0 = 0, y0 = 0, w = attributes.width, h = attributes.height;
  if (argc == 6) {
    x0 = std::atoi(argv[2]);
    y0 = std::atoi(argv[3]);
    w = std::atoi(argv[4]);
    h = std::atoi(argv[5]);
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > attributes.width || y0 + h > attributes.height) {
      std::fprintf(stderr, "screen-grab: the rectangle is not on the %dx%d screen\n", attributes.width,
                   attributes.height);
      return 2;
    }
  }
  XImage* image = XGetImage(display, root, x0, y0, w, h, AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "screen-grab: cannot read the screen\n");
    return 1;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      uint8_t* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
      out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
      out[2] = static_cast<uint8_t>(pixel & image->blue_mask);
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  if (!WritePngFile(argv[1], rgb.data(), w, h, 3, false)) {
    std::fprintf(stderr, "screen-grab: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
