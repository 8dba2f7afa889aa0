// Supersampling: a frame drawn at K times the width and height becomes the frame of the size
// asked by taking the mean of each K × K block, channel by channel, rounded to nearest (halves up).
#pragma once
#include <cstdint>

// `in` holds (width × k) × (height × k) pixels of `channels` bytes, rows packed; `out` receives
// width × height pixels in the same row order.
void AverageBlocks(const uint8_t* in, int width, int height, int k, int channels, uint8_t* out);
