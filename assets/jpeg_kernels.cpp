/*
 * Hands out the kernel sets as function-local statics, so the returned references stay valid and
 * the processor is queried only on the first call.
 */
#include "assets/jpeg_kernels.h"

#include "assets/jpeg_color.h"
#include "assets/jpeg_idct.h"

const JpegKernels& ScalarJpegKernels() {
  static const JpegKernels kernels = {"scalar", InverseDctScalar, ConvertMcuScalar};
  return kernels;
}

const JpegKernels& BestJpegKernels() {
#if JPEG_HAS_AVX2_KERNELS
  static const JpegKernels avx2 = {"avx2", InverseDctAvx2, ConvertMcuAvx2};
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) return avx2;
#endif
  return ScalarJpegKernels();
}
