/*
 * Implements the pixel work shared by colour images and single-channel fields: palette lookup,
 * wrapped and bilinear reads, blurring, relief shading, byte conversion and resizing. Both Blur
 * overloads run the same templated code, a horizontal pass followed by a vertical one with a
 * single kernel. The operations return new pictures and leave their input unchanged.
 */
#include "tools/forge/pictures/image.h"

#include <cmath>

// Needs at least one stop. With stops at 0, 0.5 and 1, t = 0.6 lies 0.2 of the way from the second
// to the third. Two stops at the same position make a hard edge: no t falls between them, so the
// division never sees a zero width.
Rgb Palette::operator()(float t) const {
  if (t <= stops.front().at) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const Stop& a = stops[i - 1];
      const Stop& b = stops[i];
      return Mix(a.colour, b.colour, (t - a.at) / (b.at - a.at));
    }
  }
  return stops.back().colour;
}

float Field::wrapped(int x, int y) const {
  x %= width;
  y %= height;
  // The remainder keeps the sign of x: at width 256, x = -1 stays -1 and becomes 255 here.
  if (x < 0) x += width;
  if (y < 0) y += height;
  return at(x, y);
}

Rgb Image::sample(float x, float y) const {
  // Pixel centres sit at half coordinates, so x = 2.5 reads column 2 exactly and x = 3 mixes
  // columns 2 and 3 equally. The image must not be empty.
  x = std::clamp(x - 0.5f, 0.0f, float(width - 1));
  y = std::clamp(y - 0.5f, 0.0f, float(height - 1));
  const int x0 = int(x), y0 = int(y);
  const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
  const float fx = x - x0, fy = y - y0;
  return Mix(Mix(at(x0, y0), at(x1, y0), fx), Mix(at(x0, y1), at(x1, y1), fx), fy);
}

namespace {
std::vector<float> GaussianKernel(float radius) {
  // The floor on sigma keeps radius 0 from dividing by zero. Radius 4 gives sigma 2 and a reach of
  // 6, hence 13 weights, scaled below to add up to 1 so that flat areas keep their value.
  const float sigma = std::max(radius * 0.5f, 0.3f);
  const int reach = int(std::ceil(sigma * 3));
  std::vector<float> kernel(2 * reach + 1);
  float sum = 0;
  for (int i = -reach; i <= reach; ++i) sum += kernel[i + reach] = std::exp(-0.5f * i * i / (sigma * sigma));
  for (float& k : kernel) k /= sum;
  return kernel;
}

// One blur pass along a line of n values spaced `stride` apart, for any value type.
template <typename T>
void BlurLine(T* line, int n, size_t stride, const std::vector<float>& kernel, bool wrap, std::vector<T>& scratch) {
  const int reach = int(kernel.size() / 2);
  // Results are collected apart from the line, since later positions still need the unblurred
  // values.
  scratch.assign(n, T{});
  for (int i = 0; i < n; ++i) {
    T sum{};
    for (int k = -reach; k <= reach; ++k) {
      int j = i + k;
      if (wrap) {
        j %= n;
        if (j < 0) j += n;
      } else if (j < 0 || j >= n) {
        // Skipped samples count as 0 and the weights are not rescaled, so values fade towards the
        // border.
        continue;
      }
      sum = sum + line[j * stride] * kernel[k + reach];
    }
    scratch[i] = sum;
  }
  for (int i = 0; i < n; ++i) line[i * stride] = scratch[i];
}

template <typename T>
void BlurPlane(std::vector<T>& values, int width, int height, float radius, bool wrap) {
  const std::vector<float> kernel = GaussianKernel(radius);
  std::vector<T> scratch;
  for (int y = 0; y < height; ++y) BlurLine(&values[size_t(y) * width], width, 1, kernel, wrap, scratch);
  // A column starts at values[x], and its next value is one row, or width elements, further on.
  for (int x = 0; x < width; ++x) BlurLine(&values[x], height, size_t(width), kernel, wrap, scratch);
}
}  // namespace

Field Blur(const Field& field, float radius, BlurEdge edge) {
  Field out = field;
  BlurPlane(out.values, out.width, out.height, radius, edge == BlurEdge::Wrap);
  return out;
}

Image Blur(const Image& image, float radius, BlurEdge edge) {
  Image out = image;
  BlurPlane(out.pixels, out.width, out.height, radius, edge == BlurEdge::Wrap);
  return out;
}

Field ShadeHeights(const Field& heights, float relief, float lx, float ly, float lz) {
  // The direction may have any length except zero.
  const float length = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= length;
  ly /= length;
  lz /= length;
  Field shade(heights.width, heights.height);
  for (int y = 0; y < heights.height; ++y) {
    for (int x = 0; x < heights.width; ++x) {
      // Slope from the neighbours on both sides: heights 0.2 and 0.4 with relief 10 give dx = 1.
      // Lit straight from the front, that slope shades to about 0.71.
      const float dx = (heights.wrapped(x + 1, y) - heights.wrapped(x - 1, y)) * 0.5f * relief;
      const float dy = (heights.wrapped(x, y + 1) - heights.wrapped(x, y - 1)) * 0.5f * relief;
      // Normal of the surface z = h(x, y): (-dx, -dy, 1), normalised.
      const float n = 1 / std::sqrt(dx * dx + dy * dy + 1);
      shade.at(x, y) = std::max(0.0f, (-dx * lx - dy * ly + lz) * n);
    }
  }
  return shade;
}

std::vector<uint8_t> ToRgbBytes(const Image& image) {
  std::vector<uint8_t> bytes(image.pixels.size() * 3);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb c = image.pixels[i];
    // Clamping comes first because a value outside 0 … 255 would wrap around in a byte.
    bytes[i * 3 + 0] = uint8_t(std::lround(Clamp01(c.r) * 255));
    bytes[i * 3 + 1] = uint8_t(std::lround(Clamp01(c.g) * 255));
    bytes[i * 3 + 2] = uint8_t(std::lround(Clamp01(c.b) * 255));
  }
  return bytes;
}

Image Resize(const Image& image, int width, int height) {
  Image out(width, height);
  const float sx = float(image.width) / width, sy = float(image.height) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Bilinear reading is used only if neither side shrinks; otherwise both axes take the
      // averaging path.
      if (sx <= 1 && sy <= 1) {
        out.at(x, y) = image.sample((x + 0.5f) * sx, (y + 0.5f) * sy);
        continue;
      }
      // Average every source pixel whose centre falls inside this pixel's footprint.
      const int x0 = int(x * sx), x1 = std::max(x0 + 1, int((x + 1) * sx));
      // The maximum guarantees at least one source row even when this axis grows. Shrinking 512
      // rows to 200 gives a step of 2.56, so row 0 averages source rows 0 and 1, and row 1
      // averages 2 to 4.
      const int y0 = int(y * sy), y1 = std::max(y0 + 1, int((y + 1) * sy));
      Rgb sum;
      for (int j = y0; j < y1 && j < image.height; ++j)
        for (int i = x0; i < x1 && i < image.width; ++i) sum = sum + image.at(i, j);
      out.at(x, y) = sum * (1.0f / float((x1 - x0) * (y1 - y0)));
    }
  }
  return out;
}
