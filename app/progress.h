// Start-up progress (0 … 100), reported by the preparation and shown by whoever listens: the
// setup dialog's progress bar, or nothing.
#pragma once

using ProgressListener = void (*)(int value);

void SetProgressListener(ProgressListener listener);
void ReportProgress(int value);
