#include "platform/memory.h"

#include <malloc.h>

namespace platform {

void RaiseMallocThresholds() {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

}  // namespace platform
