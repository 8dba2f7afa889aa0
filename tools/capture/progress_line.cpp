/*
 * Redraws one terminal line in place and works out pace and time left from a sliding window of
 * (time, frames played) samples. Update feeds the window; Finish ignores it and measures the whole
 * run since construction.
 */
#include "tools/capture/progress_line.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>

namespace {

constexpr auto RedrawEvery = std::chrono::milliseconds(250);
constexpr auto PaceOver = std::chrono::seconds(5);

}  // namespace

void FormatDuration(double seconds, char* text, int size) {
  // Rounded before it is split, so 3599.6 becomes 3600 and prints 1:00:00, not 59:60.
  const long total = seconds > 0 ? static_cast<long>(seconds + 0.5) : 0;
  if (total >= 3600) std::snprintf(text, size, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else std::snprintf(text, size, "%ld:%02ld", total / 60, total % 60);
}

ProgressLine::ProgressLine(const FrameRate& r, int64_t t) : rate(r), total(t), enabled(isatty(STDERR_FILENO)) {}

double ProgressLine::Elapsed() const { return std::chrono::duration<double>(Clock::now() - start).count(); }

void ProgressLine::Update(int64_t played) {
  if (!enabled) return;
  const Clock::time_point now = Clock::now();
  if (now - lastDrawn < RedrawEvery) return;
  lastDrawn = now;
  // The oldest sample goes only when the next one is itself over 5 s old. With samples at 0, 4 and
  // 10 s the first is dropped and pace is measured from 4 s, so slow frames still leave two
  // points.
  recent.emplace_back(now, played);
  while (recent.size() > 2 && now - recent[1].first > PaceOver) recent.pop_front();
  // The first draw has a single sample: zero seconds, pace 0, and the time left stays "--:--".
  const double seconds = std::chrono::duration<double>(now - recent.front().first).count();
  const double pace = seconds > 0 ? static_cast<double>(played - recent.front().second) / seconds : 0;
  char show[32], left[32] = "--:--";
  FormatDuration(rate.Seconds(played), show, sizeof show);
  if (pace > 0) FormatDuration(static_cast<double>(total - played) / pace, left, sizeof left);
  std::fprintf(stderr, "\r%" PRId64 "/%" PRId64 " frames  show %s  %.1f fps  %s left\033[K", played, total, show,
               pace, left);
  std::fflush(stderr);
}

void ProgressLine::Finish(int64_t written) {
  if (!enabled) return;
  const double elapsed = Elapsed();
  char took[32];
  FormatDuration(elapsed, took, sizeof took);
  const double showSeconds = rate.Seconds(total);
  std::fprintf(stderr, "\rcaptured %" PRId64 " frames, %.1f s of show played in %s (%.2f x its length)\033[K\n",
               written, showSeconds, took, showSeconds > 0 ? elapsed / showSeconds : 0.0);
}
