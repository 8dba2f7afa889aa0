// The first step of gluBuild2DMipmaps for a picture whose sides are not powers of two: the size
// it picks and the box-filtered copy it uploads as level 0, reproduced without a context.
#pragma once
#include <cstdint>
#include <vector>

// GLU's choice of side for a picture side n ≥ 1: halve until 1 or 3 is left, then give back the
// power of two that many halvings make, times 4 when 3 was left. So the nearest power of two,
// ties up: 448 → 512, 320 → 256, 768 → 1024, 7 → 8, 5 → 4.
int32_t GluPowerOfTwoSide(int32_t n);

// Box filter of a tightly packed RGB picture to width × height, in single precision, each output
// pixel the area-weighted mean of the input area it covers, truncated to a byte.
std::vector<uint8_t> ScaleLikeGlu(const uint8_t* rgb, int32_t width, int32_t height, int32_t newWidth,
                                  int32_t newHeight);
