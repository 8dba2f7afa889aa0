// Writing frames as PNG files, for the asset tools and tests (the show itself writes only BMP).
#pragma once
#include <cstdint>
#include <string>

// Writes a width × height picture of `channels` bytes a pixel (3 RGB or 4 RGBA). `bottomUp`: the
// buffer's first row is the picture's bottom row, as OpenGL reads them. Fast compression: frames
// are many and large.
bool WritePngFile(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
                  bool bottomUp);
