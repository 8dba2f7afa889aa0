/*
 * Opens the file, reads the header, decodes and takes the pixels, in that order; a failed open is
 * reported under the command's name, a failed decode in the decoder's words.
 */
#include "tools/forge/decode_picture.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "assets/jpeg_decoder.h"
#include "platform/regular_file.h"

bool DecodePictureFile(const char* command, const char* path, DecodedPicture* picture) {
  std::string why;
  std::FILE* in = platform::OpenRegularFileStream(path, &why);
  if (!in) {
    std::fprintf(stderr, "%s: cannot open %s: %s\n", command, path, why.c_str());
    return false;
  }
  JpegDecoder decoder;
  // No path below closes the stream again, since ReadHeader has done so.
  bool decoded = decoder.ReadHeader(in, picture->width, picture->height);  // closes `in`
  if (decoded) {
    decoder.Decode();
    decoded = decoder.TakeImage(picture->width, picture->height, picture->pixels);
  }
  if (!decoded) {
    // The message exactly as stored; a line feed only where it has none.
    const char* message = decoder.LastError();
    const size_t length = std::strlen(message);
    std::fputs(message, stderr);
    // Testing for length 0 first keeps the index from wrapping below zero.
    if (length == 0 || message[length - 1] != '\n') std::fputc('\n', stderr);
    return false;
  }
  return true;
}
