// screen-grab: what an X display shows (its root window, with every window on it), so the
// end-to-end tests can look at the dialog and the show the way a viewer sees them.
//   screen-grab OUT [X Y W H]          writes the screen, or that rectangle of it, as a PNG (or a
//                                      JPEG when OUT ends in .jpg)
//   screen-grab --lit X Y W H          prints how many pixels of the rectangle are not black
//   screen-grab --red X Y W H          prints how many are a strong red (an error sign's)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/common/jpeg_encode.h"
#include "tools/common/png_file.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: screen-grab OUT.png|OUT.jpg [X Y W H] | screen-grab --lit|--red X Y W H\n");
  return 2;
}

// The shift that brings a colour mask's lowest bit to bit 0.
int ShiftOf(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

}  // namespace

int main(int argc, char** argv) {
  const bool countLit = argc == 6 && std::strcmp(argv[1], "--lit") == 0;
  const bool countRed = argc == 6 && std::strcmp(argv[1], "--red") == 0;
  if (argc != 2 && argc != 6) return Usage();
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
  const int redShift = ShiftOf(image->red_mask), greenShift = ShiftOf(image->green_mask),
            blueShift = ShiftOf(image->blue_mask);
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  long lit = 0, red = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      uint8_t* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      out[0] = static_cast<uint8_t>((pixel & image->red_mask) >> redShift);
      out[1] = static_cast<uint8_t>((pixel & image->green_mask) >> greenShift);
      out[2] = static_cast<uint8_t>((pixel & image->blue_mask) >> blueShift);
      if (out[0] || out[1] || out[2]) ++lit;
      if (out[0] >= 160 && out[1] <= 100 && out[2] <= 100) ++red;
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  if (countLit || countRed) {
    std::printf("%ld\n", countLit ? lit : red);
    return 0;
  }
  const std::string out = argv[1];
  bool written = false;
  if (out.size() > 4 && out.compare(out.size() - 4, 4, ".jpg") == 0) {
    JpegEncodeOptions options;
    options.quality = 88;
    const std::vector<uint8_t> jpeg = EncodeRgbJpeg(rgb.data(), w, h, options);
    if (std::FILE* file = std::fopen(out.c_str(), "wb")) {
      written = !jpeg.empty() && std::fwrite(jpeg.data(), 1, jpeg.size(), file) == jpeg.size();
      written = std::fclose(file) == 0 && written;
    }
  } else {
    written = WritePngFile(out, rgb.data(), w, h, 3, false);
  }
  if (!written) {
    std::fprintf(stderr, "screen-grab: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
