// Pixels from the byte order the JPEG decoder and glReadPixels give (blue, green, red, x, four
// bytes a pixel) to the RGB that textures and picture files hold, the rows turned over: OpenGL
// counts rows from the bottom, pictures from the top.
#pragma once
#include <cstddef>
#include <cstdint>

// Row r of `rgb` (width × height × 3 bytes) is row height − 1 − r of `bgra` (width × height × 4).
void RepackBgraToRgbFlipped(const uint8_t* bgra, int width, int height, uint8_t* rgb);
