#include "assets/mipmap_scale.h"

#include <cmath>
#include <cstddef>

int32_t GluPowerOfTwoSide(int32_t n) {
  if (n <= 0) return -1;
  int32_t side = 1;
  for (uint32_t v = static_cast<uint32_t>(n);; v >>= 1, side *= 2) {
    if (v == 1) return side;
    if (v == 3) return side * 4;
  }
}

namespace {

// Reads byte `offset` of the picture, or 0 past its end. The walk can step one pixel past the
// end of a row (into the next row, or past the picture on the last one) with a weight that has
// come out as zero in every shape tried; GLU reads whatever memory is there, this reads 0.
struct Source {
  const uint8_t* bytes;
  size_t size;
  float At(size_t offset) const { return offset < size ? bytes[offset] : 0; }
};

// Moves an output pixel's span of input along one axis: it starts where the last one ended and
// reaches one step further, the fraction carried in single precision.
void NextSpan(int& lowInt, float& lowFloat, int& highInt, float& highFloat, int stepInt, float stepFloat) {
  lowInt = highInt;
  lowFloat = highFloat;
  highInt += stepInt;
  highFloat += stepFloat;
  if (highFloat > 1) {
    highFloat -= 1.0f;
    ++highInt;
  }
}

}  // namespace

// The walk over the input is GLU's, step for step and in its order of additions, so that every
// rounding of the float sums is the same: per output pixel the first covered row, the last, the
// first and last columns in between, then the whole pixels inside. In the column step the
// reading position moves on by one byte per channel and is not brought back, as GLU's does.
std::vector<uint8_t> ScaleLikeGlu(const uint8_t* rgb, int32_t widthIn, int32_t heightIn, int32_t widthOut,
                                  int32_t heightOut) {
  constexpr int components = 3;
  const size_t rowBytes = static_cast<size_t>(widthIn) * components;
  const Source in{rgb, rowBytes * static_cast<size_t>(heightIn)};
  std::vector<uint8_t> out(static_cast<size_t>(widthOut) * heightOut * components);

  const float convy = static_cast<float>(heightIn) / heightOut;
  const float convx = static_cast<float>(widthIn) / widthOut;
  const int convyInt = static_cast<int>(std::floor(convy));
  const float convyFloat = convy - convyInt;
  const int convxInt = static_cast<int>(std::floor(convx));
  const float convxFloat = convx - convxInt;
  const float area = convx * convy;

  int lowyInt = 0, highyInt = convyInt;
  float lowyFloat = 0, highyFloat = convyFloat;
  for (int i = 0; i < heightOut; ++i) {
    if (highyInt >= heightIn) highyInt = heightIn - 1;
    int lowxInt = 0, highxInt = convxInt;
    float lowxFloat = 0, highxFloat = convxFloat;
    for (int j = 0; j < widthOut; ++j) {
      float totals[components] = {0, 0, 0};
      const size_t xIndex = static_cast<size_t>(lowxInt) * components;
      auto addAt = [&](size_t at, float weight) {
        for (int k = 0; k < components; ++k) totals[k] += in.At(at + k) * weight;
      };
      // A straight run of input pixels `stride` bytes apart from `at` to `steps` further on: the
      // first and last with their own weights, those between with `middle`. Returns the last.
      auto addRun = [&](size_t at, size_t stride, int steps, float first, float middle, float last) {
        addAt(at, first);
        for (int n = 1; n < steps; ++n) addAt(at += stride, middle);
        addAt(at += stride, last);
        return at;
      };
      const int columns = highxInt - lowxInt, rows = highyInt - lowyInt;
      if (rows > 0 && columns > 0) {
        const size_t left = xIndex + lowyInt * rowBytes;
        const size_t right = addRun(left, components, columns, (1 - lowyFloat) * (1 - lowxFloat),
                                    1 - lowyFloat, (1 - lowyFloat) * highxFloat);
        addRun(xIndex + highyInt * rowBytes, components, columns, highyFloat * (1 - lowxFloat), highyFloat,
               highyFloat * highxFloat);
        size_t l = left, r = right;
        for (int m = lowyInt + 1; m < highyInt; ++m) {
          l += rowBytes;
          r += rowBytes;
          for (int k = 0; k < components; ++k, ++l, ++r)
            totals[k] += in.At(l) * (1 - lowxFloat) + in.At(r) * highxFloat;
        }
      } else if (rows > 0) {
        const float xPercent = highxFloat - lowxFloat;
        addRun(xIndex + lowyInt * rowBytes, rowBytes, rows, (1 - lowyFloat) * xPercent, xPercent,
               xPercent * highyFloat);
      } else if (columns > 0) {
        const float yPercent = highyFloat - lowyFloat;
        addRun(xIndex + lowyInt * rowBytes, components, columns, (1 - lowxFloat) * yPercent, yPercent,
               yPercent * highxFloat);
      } else {
        addAt(xIndex + lowyInt * rowBytes, (highyFloat - lowyFloat) * (highxFloat - lowxFloat));
      }

      // The whole input pixels inside the area.
      size_t rowStart = xIndex + components + (lowyInt + 1) * rowBytes;
      for (int m = lowyInt + 1; m < highyInt; ++m, rowStart += rowBytes) {
        size_t at = rowStart;
        for (int l = lowxInt + 1; l < highxInt; ++l, at += components)
          for (int k = 0; k < components; ++k) totals[k] += in.At(at + k);
      }

      uint8_t* pixel = &out[(static_cast<size_t>(i) * widthOut + j) * components];
      // Through int, as a C conversion of the float to a byte compiles on x86.
      for (int k = 0; k < components; ++k) pixel[k] = static_cast<uint8_t>(static_cast<int>(totals[k] / area));

      NextSpan(lowxInt, lowxFloat, highxInt, highxFloat, convxInt, convxFloat);
    }
    NextSpan(lowyInt, lowyFloat, highyInt, highyFloat, convyInt, convyFloat);
  }
  return out;
}
