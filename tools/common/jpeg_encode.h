// Baseline JFIF encoding with libjpeg-turbo, for the forge's pictures and the tests' pictures.
// Header-only, so the fuzz seed maker and the benchmarks can use it without another library.
// Everything it writes is inside what the show's decoder accepts when the luma factors are 1 or 2:
// JFIF 1.01, no thumbnail, three components, chroma sampled 1 × 1.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses size_t and FILE without including them
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

struct JpegEncodeOptions {
  int lumaH = 2;                // luma sampling factors; chroma stays 1 × 1
  int lumaV = 2;
  int quality = 90;
  int restartInterval = 0;      // in MCUs; 0: none
  bool optimizeCoding = false;  // per-image Huffman tables instead of the standard ones
  bool floatDct = true;         // JDCT_FLOAT, else JDCT_ISLOW
};

namespace jpeg_encode_detail {
// libjpeg reports errors by calling error_exit, which must not return: jump back to the caller.
struct JumpingErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
inline void JumpOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}
}  // namespace jpeg_encode_detail

// Encodes width × height RGB pixels (rows top to bottom, 3 bytes a pixel). Empty on error.
inline std::vector<uint8_t> EncodeRgbJpeg(const uint8_t* rgb, int width, int height,
                                          const JpegEncodeOptions& options = {}) {
  jpeg_compress_struct info{};
  jpeg_encode_detail::JumpingErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpeg_encode_detail::JumpOnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.quality, TRUE);
  // The defaults already give JFIF 1.01 with no thumbnail and a baseline frame; state them, since
  // the show's decoder refuses anything else.
  info.write_JFIF_header = TRUE;
  info.JFIF_major_version = 1;
  info.JFIF_minor_version = 1;
  info.write_Adobe_marker = FALSE;
  info.comp_info[0].h_samp_factor = options.lumaH;
  info.comp_info[0].v_samp_factor = options.lumaV;
  for (int c = 1; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  info.restart_interval = static_cast<unsigned>(options.restartInterval);
  info.optimize_coding = options.optimizeCoding ? TRUE : FALSE;
  info.dct_method = options.floatDct ? JDCT_FLOAT : JDCT_ISLOW;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}
