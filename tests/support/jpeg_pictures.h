// Test pictures made with libjpeg-turbo: a synthetic photo-like RGB image, an encoder with the
// knobs the show's decoder cares about (luma sampling, restart interval, quality) and libjpeg's
// own decoder set up to match the show's arithmetic (float IDCT, replicated chroma, BGRX).
// Header-only so the unit tests, the benchmark and the fuzz seed maker can all use it.
#pragma once
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses size_t and FILE without including them
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "tools/common/jpeg_encode.h"

namespace jpeg_pictures {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel
};

// Smooth colour gradients, a few hard edges and fine noise: enough of each kind of detail to
// exercise every Huffman code length and the whole range of the colour conversion.
inline RgbPicture MakePhotoLike(int width, int height, unsigned seed = 1) {
  RgbPicture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
  uint32_t state = seed * 2654435761u + 12345u;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      const int noise = static_cast<int>(state >> 28) - 8;
      const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
      double r = 128 + 100 * std::sin(6.0 * u + 2.0 * v);
      double g = 128 + 90 * std::cos(4.0 * v - 3.0 * u);
      double b = 128 + 110 * std::sin(5.0 * (u + v));
      if (((x / 37) + (y / 23)) % 5 == 0) r = 250, g = 30, b = 40;      // saturated patches
      if ((x - width / 2) * (x - width / 2) + (y - height / 3) * (y - height / 3) < width * height / 40)
        r = 20, g = 220, b = 250;  // a disc with a hard edge
      uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(std::fmin(255.0, std::fmax(0.0, r + noise)));
      p[1] = static_cast<uint8_t>(std::fmin(255.0, std::fmax(0.0, g + noise)));
      p[2] = static_cast<uint8_t>(std::fmin(255.0, std::fmax(0.0, b + noise)));
    }
  }
  return picture;
}

using EncodeOptions = JpegEncodeOptions;  // float DCT by default, as the reference decoding

namespace detail {
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};
inline void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
inline void Quiet(j_common_ptr, int) {}
}  // namespace detail

// A baseline JFIF file (APP0 version 1.01, no thumbnail). Empty on error.
inline std::vector<uint8_t> Encode(const RgbPicture& picture, const EncodeOptions& options = {}) {
  return EncodeRgbJpeg(picture.rgb.data(), picture.width, picture.height, options);
}

struct DecodedPicture {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> pixels;  // rows top to bottom
};

// libjpeg-turbo's decode with the show's arithmetic: float IDCT, chroma replicated (no fancy
// upsampling), single thread; BGRX out (4 bytes a pixel) unless another colour space is asked
// for (JCS_YCbCr: the samples before colour conversion). `into` receives the pixels when given,
// else `pixels` is filled. Returns false on error.
inline bool DecodeReference(const uint8_t* file, size_t size, DecodedPicture& out, uint8_t* into = nullptr,
                            J_COLOR_SPACE space = JCS_EXT_BGRX) {
  jpeg_decompress_struct info;
  detail::ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = detail::OnError;
  errors.base.emit_message = detail::Quiet;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  info.dct_method = JDCT_FLOAT;
  info.do_fancy_upsampling = FALSE;
  info.out_color_space = space;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.channels = info.output_components;
  const size_t rowBytes = static_cast<size_t>(out.width) * out.channels;
  uint8_t* target = into;
  if (!target) {
    out.pixels.resize(rowBytes * out.height);
    target = out.pixels.data();
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = target + info.output_scanline * rowBytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace jpeg_pictures
