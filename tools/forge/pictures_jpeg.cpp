/*
 * Converts an Image to JPEG bytes and back, entirely in memory, through libjpeg. Both directions
 * share one failure path: JumpOnError prints the message and jumps to the setjmp in the running
 * function, which destroys the libjpeg object and returns an empty result. Each function therefore
 * installs its error handler and calls setjmp before creating that object.
 */
#include "tools/forge/pictures_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {
// libjpeg reports errors by calling error_exit, which must not return: jump back to the caller.
struct JumpingErrors {
  // Must stay the first member: JumpOnError gets a pointer to this field and casts it to the whole
  // struct.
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
  jpeg_compress_struct info{};
  JumpingErrors errors{};
  // Fills in the whole handler table, so the error_exit override has to come after it.
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(image.width);
  info.image_height = JDIMENSION(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Picks defaults from in_color_space, so that is set before; the settings below would be
  // overwritten if they came earlier.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // Defaults already give a JFIF 1.01 header with no thumbnail and a sequential (baseline) frame;
  // state them anyway, since the show's decoder refuses anything else.
  info.write_JFIF_header = TRUE;
  info.JFIF_major_version = 1;
  info.JFIF_minor_version = 1;
  info.write_Adobe_marker = FALSE;
  info.optimize_coding = TRUE;  // per-picture Huffman tables: smaller files, still baseline
  info.dct_method = JDCT_ISLOW;
  // Half gives luma 2x2 against chroma 1x1, so a 640x480 picture stores 320x240 chroma samples.
  const int lumaFactor = sampling == ChromaSampling::Half ? 2 : 1;
  info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = lumaFactor;
  for (int c = 1; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[size_t(info.next_scanline) * image.width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // libjpeg sets buffer and size for good only in jpeg_finish_compress; the buffer is malloc'ed
  // and ours to free.
  std::vector<uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

Image DecodeJpeg(const std::vector<uint8_t>& bytes) {
  jpeg_decompress_struct info{};
  JumpingErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOnError;
  Image image;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // jpeg_read_header sets its own default here, so this goes after it and before decompression
  // starts.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image = Image(int(info.output_width), int(info.output_height));
  std::vector<uint8_t> row(size_t(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which advances output_scanline.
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
