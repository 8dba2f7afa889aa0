/*
 * Passes progress values to one replaceable listener, dropping them while none is set.
 */
#include "app/progress.h"

namespace {
ProgressListener currentListener = nullptr;  // null: nobody shows the progress
}

void SetProgressListener(ProgressListener listener) { currentListener = listener; }

void ReportProgress(int value) {
  if (currentListener) currentListener(value);
}
