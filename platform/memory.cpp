#include "platform/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
// Address space the heap takes at once; only what is written ever becomes memory.
constexpr size_t kHeapReserve = size_t(768) << 20;
}  // namespace

void ConfigureHeap() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // One heap for every thread, so that blocks the asset preparation's thread fills land in the
  // large-page heap below too.
  mallopt(M_ARENA_MAX, 1);
  // Grow the heap once by the reserve and ask for 2 MiB pages over it. A first write to fresh
  // memory costs a page fault per 4 KiB page otherwise, which on a virtual machine is most of
  // the cost of start-up (measured here: 0.35 GB/s first touch with small pages, 0.65 with large,
  // 25 once faulted in). The request is advice: without transparent huge pages nothing changes.
  mallopt(M_TOP_PAD, static_cast<int>(kHeapReserve));
  void* probe = std::malloc(4 << 20);
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(probe) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
  if (probe && end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  std::free(probe);
  mallopt(M_TOP_PAD, 128 << 10);  // glibc's default again
}

}  // namespace platform
