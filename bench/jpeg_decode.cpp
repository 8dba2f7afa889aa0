// Decoding throughput of the show's JPEG decoder beside libjpeg-turbo in the same run, on the same
// files: 4:2:0 and 4:4:4 pictures of 512², 1024² and 4096² made with libjpeg-turbo (quality 90).
// libjpeg-turbo decodes with the float IDCT, replicated chroma and one thread into BGRX, like the
// show. Both decode into a fresh buffer from malloc each time, as the show does; the mmap
// threshold is raised above the 64 MiB of a 4096² picture so that memory is reused, not faulted
// in afresh on every run (a first write to a fresh page costs 10–50 µs on these machines, which
// would bury both decoders under the kernel's page clearing). The figure per row is the
// best of several runs in thread CPU time; the ratio is the show's time over libjpeg-turbo's (at most 1.0: the show
// is at least as fast).
//
//   bench_jpeg_decode [--scalar]     (--scalar: the show's scalar kernels instead of the best)
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "assets/jpeg_decoder.h"
#include "platform/memory.h"
#include "tests/support/jpeg_pictures.h"

namespace {
// Thread CPU time rather than wall time: the machine is shared, and time spent waiting for a
// core is no measure of either decoder.
double CpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

bool DecodeWithShow(const std::vector<uint8_t>& file, const JpegKernels& kernels) {
  JpegDecoder decoder;
  decoder.UseKernels(kernels);
  int32_t width = 0, height = 0;
  if (!decoder.ReadHeader(file.data(), file.size(), width, height)) return false;
  decoder.Decode();
  uint8_t* pixels = nullptr;
  if (!decoder.TakeImage(width, height, pixels)) return false;
  std::free(pixels);
  return true;
}

bool DecodeWithLibjpeg(const std::vector<uint8_t>& file, int width, int height) {
  uint8_t* pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * height * 4));
  jpeg_pictures::DecodedPicture info;
  const bool ok = pixels && jpeg_pictures::DecodeReference(file.data(), file.size(), info, pixels);
  std::free(pixels);
  return ok;
}

// Times one decode in thread CPU seconds.
template <class Decode>
double Seconds(Decode decode) {
  const double start = CpuSeconds();
  if (!decode()) {
    std::fprintf(stderr, "decode failed\n");
    std::exit(1);
  }
  return CpuSeconds() - start;
}
}  // namespace

int main(int argc, char** argv) {
  platform::ConfigureHeap();
  mallopt(M_MMAP_THRESHOLD, 256 << 20);  // above the largest picture buffer, see above
  const bool scalar = argc > 1 && std::strcmp(argv[1], "--scalar") == 0;
  const JpegKernels& kernels = scalar ? ScalarJpegKernels() : BestJpegKernels();

  struct Shape {
    const char* name;
    int h, v;
  };
  const Shape shapes[] = {{"4:2:0", 2, 2}, {"4:4:4", 1, 1}};
  const int sizes[] = {512, 1024, 4096};

  std::printf("show kernels: %s\n\n", kernels.name);
  std::printf("%-6s %-10s %9s %12s %12s %8s\n", "chroma", "size", "file KiB", "libjpeg MP/s", "show MP/s", "ratio");
  for (const Shape& shape : shapes) {
    for (int size : sizes) {
      const auto picture = jpeg_pictures::MakePhotoLike(size, size, 7);
      jpeg_pictures::EncodeOptions options;
      options.lumaH = shape.h;
      options.lumaV = shape.v;
      const std::vector<uint8_t> file = jpeg_pictures::Encode(picture, options);
      const double megapixels = static_cast<double>(size) * size / 1e6;
      // The two decoders take turns, so neither gets only the machine's quieter moments; the
      // best time of each counts.
      double libjpeg = 1e30, show = 1e30, total = 0;
      for (int run = 0; run < 8 || total < 2.0; ++run) {
        const double a = Seconds([&] { return DecodeWithLibjpeg(file, size, size); });
        const double b = Seconds([&] { return DecodeWithShow(file, kernels); });
        libjpeg = std::min(libjpeg, a);
        show = std::min(show, b);
        total += a + b;
      }
      std::printf("%-6s %4dx%-5d %9zu %12.1f %12.1f %8.2f\n", shape.name, size, size, file.size() / 1024,
                  megapixels / libjpeg, megapixels / show, show / libjpeg);
      std::fflush(stdout);
    }
  }
  return 0;
}
