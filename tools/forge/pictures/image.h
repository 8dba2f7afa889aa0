// Working images of the picture generators: colour images and single-channel fields in floats,
// rows top to bottom (row 0 is the top of the finished JPEG), values 0 … 1 as displayed.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(float s, Rgb a) { return a * s; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
// Colour from a hex literal such as 0xc8a050.
inline Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f};
}
// Screen blend: lightens like light added through a film, never past white.
inline Rgb Screen(Rgb a, Rgb b) {
  return {1 - (1 - a.r) * (1 - b.r), 1 - (1 - a.g) * (1 - b.g), 1 - (1 - a.b) * (1 - b.b)};
}

// A piecewise-linear colour ramp over 0 … 1; stops must be given in increasing position.
class Palette {
 public:
  struct Stop {
    float at;
    Rgb colour;
  };
  Palette(std::initializer_list<Stop> stops) : stops(stops) {}
  Rgb operator()(float t) const;

 private:
  std::vector<Stop> stops;
};

// One float per pixel: heights, masks, coverage.
struct Field {
  int width = 0, height = 0;
  std::vector<float> values;
  Field() = default;
  Field(int w, int h, float fill = 0) : width(w), height(h), values(size_t(w) * h, fill) {}
  float& at(int x, int y) { return values[size_t(y) * width + x]; }
  float at(int x, int y) const { return values[size_t(y) * width + x]; }
  // Reads with the coordinates wrapped, for fields that tile.
  float wrapped(int x, int y) const;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Image() = default;
  Image(int w, int h, Rgb fill = {}) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  Rgb& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
  // Bilinear read at (x, y) in pixels, clamped at the edges.
  Rgb sample(float x, float y) const;
  bool empty() const { return pixels.empty(); }
};

// Texture coordinates of a pixel centre: u, v in [0, 1), v growing downwards.
inline float PixelU(int x, int width) { return (x + 0.5f) / width; }
inline float PixelV(int y, int height) { return (y + 0.5f) / height; }

// What a blur reads past the picture's edge: the other side (for pictures that tile) or 0.
enum class BlurEdge { Wrap, Zero };

// Gaussian blur with the given radius in pixels (sigma = radius / 2).
Field Blur(const Field& field, float radius, BlurEdge edge);
Image Blur(const Image& image, float radius, BlurEdge edge);

// Diffuse shading of a height field lit from the direction (lx, ly, lz) (x right, y down the
// image, z out of it), with the heights scaled by `relief`; 1 = lit face-on. Wraps at the edges.
Field ShadeHeights(const Field& heights, float relief, float lx, float ly, float lz);

// 8-bit RGB bytes, rows top to bottom, each channel rounded and clamped.
std::vector<uint8_t> ToRgbBytes(const Image& image);

// Resized copy by box filtering (shrinking) or bilinear reading (growing).
Image Resize(const Image& image, int width, int height);
