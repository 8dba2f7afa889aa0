// `decode IN.jpg OUT.ppm`: decodes a picture with the show's decoder and writes it as a binary
// PPM (P6, top row first). A refused picture: the decoder's message on stderr, exit status 1.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/jpeg_decoder.h"
#include "platform/regular_file.h"
#include "tools/forge/commands.h"

int RunDecode(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tharnovelle-forge decode IN.jpg OUT.ppm\n");
    return 2;
  }
  std::string why;
  std::FILE* in = platform::OpenRegularFileStream(argv[1], &why);
  if (!in) {
    std::fprintf(stderr, "decode: cannot open %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  uint8_t* pixels = nullptr;
  bool decoded = decoder.ReadHeader(in, width, height);  // closes `in`
  if (decoded) {
    decoder.Decode();
    decoded = decoder.TakeImage(width, height, pixels);
  }
  if (!decoded) {
    // The message exactly as stored; a line feed only where it has none.
    const char* message = decoder.LastError();
    const size_t length = std::strlen(message);
    std::fputs(message, stderr);
    if (length == 0 || message[length - 1] != '\n') std::fputc('\n', stderr);
    return 1;
  }

  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> rgb(count * 3);
  for (size_t i = 0; i < count; ++i) {
    rgb[i * 3 + 0] = pixels[i * 4 + 2];
    rgb[i * 3 + 1] = pixels[i * 4 + 1];
    rgb[i * 3 + 2] = pixels[i * 4 + 0];
  }
  std::free(pixels);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "decode: cannot create %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
  if (std::fclose(out) != 0 || !written) {
    std::fprintf(stderr, "decode: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
