/*
 * Converts pictures to and from JPEG bytes held in memory. Encoding flattens the image to RGB
 * bytes and passes them to the shared encoder; decoding drives libjpeg directly, one scanline at a
 * time, into float pixels. Both signal failure with a message on stderr and an empty result.
 */
#include "tools/forge/pictures/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "tools/common/jpeg_encode.h"

namespace {
// libjpeg reports errors by calling error_exit, which must not return: jump back to the caller.
struct JumpingErrors {
  // Must stay the first member: JumpOnError casts libjpeg's pointer to this manager back to the
  // whole struct to reach jump.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JumpOnError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  std::fprintf(stderr, "pictures: libjpeg: %s\n", message);
  std::longjmp(reinterpret_cast<JumpingErrors*>(info->err)->jump, 1);
}
}  // namespace

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality, ChromaSampling sampling) {
  const std::vector<uint8_t> rgb = ToRgbBytes(image);
  JpegEncodeOptions options;
  options.lumaH = options.lumaV = sampling == ChromaSampling::Half ? 2 : 1;
  options.quality = quality;
  options.optimizeCoding = true;  // per-picture Huffman tables: smaller files, still baseline
  options.floatDct = false;
  std::vector<uint8_t> file = EncodeRgbJpeg(rgb.data(), image.width, image.height, options);
  if (file.empty()) std::fprintf(stderr, "pictures: libjpeg could not encode a %dx%d picture\n", image.width, image.height);
  return file;
}

Image DecodeJpeg(const std::vector<uint8_t>& bytes) {
  jpeg_decompress_struct info{};
  JumpingErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOnError;
  Image image;
  // Set before the first libjpeg call that can fail, so that error_exit has a live frame to jump
  // to; a jump lands here with 1.
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Goes between these two calls: reading the header sets a default output colour space, and
  // starting decompression fixes the choice.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image = Image(int(info.output_width), int(info.output_height));
  std::vector<uint8_t> row(size_t(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    // Read before jpeg_read_scanlines, which advances output_scanline.
    const int y = int(info.output_scanline);
    JSAMPROW rowPointer = row.data();
    jpeg_read_scanlines(&info, &rowPointer, 1);
    for (int x = 0; x < image.width; ++x)
      image.at(x, y) = {row[x * 3] / 255.0f, row[x * 3 + 1] / 255.0f, row[x * 3 + 2] / 255.0f};
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}
