// Process-wide tuning every rendering program applies first thing in main.
#pragma once

namespace platform {
// llvmpipe's per-frame working memory would otherwise be returned to the kernel and faulted in
// again every frame (a 100k-vertex lit mesh: 125 ms a frame before, 25 ms after). Also puts
// every thread on one heap backed by large pages where the kernel offers them.
void ConfigureHeap();
}
