/*
 * Gathers the capture's timings in one process-wide record and prints them to stderr. Timed scopes
 * add nanoseconds for each part to an atomic array, so both threads can report there, while the
 * list of segments has no lock and belongs to one thread. Print turns the sums into seconds and
 * milliseconds a frame, then adds processor times.
 */
#include "tools/capture/capture_stats.h"

#include <sys/resource.h>

#include <cinttypes>
#include <cstdio>

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

}  // namespace

CaptureStats& Stats() {
  static CaptureStats stats;
  return stats;
}

void CaptureStats::AddSegmentFrame(const char* segment, std::chrono::steady_clock::duration d) {
  // Only the last entry is compared, so a segment played again after another one gets a second
  // entry.
  if (segments.empty() || segments.back().name != segment) segments.push_back({segment});
  segments.back().frames += 1;
  segments.back().seconds += std::chrono::duration<double>(d).count();
}

void CaptureStats::Print(int64_t frames, double elapsed) const {
  // Indexed by Part, so the texts must keep the enum's order.
  static const char* const names[Parts] = {
      "show's thread: drawing",        "show's thread: reading back",   "show's thread: waiting for a buffer",
      "show's thread: reading kept frames", "writer: repacking and hashing", "writer: writing frame files",
      "writer: waiting for ffmpeg"};
  std::fprintf(stderr, "stats: %" PRId64 " frames captured in %.2f s\n", frames, elapsed);
  for (int p = 0; p < Parts; ++p) {
    // For example, 3e9 ns over 120 frames prints as 3.00 s and 25.00 ms a frame.
    const double s = static_cast<double>(nanoseconds[p]) * 1e-9;
    std::fprintf(stderr, "stats: %-38s %9.2f s  %7.2f ms a frame\n", names[p], s,
                 frames ? s * 1000 / static_cast<double>(frames) : 0.0);
  }
  for (const SegmentTime& s : segments)
    std::fprintf(stderr, "stats: %-10s %6" PRId64 " frames %9.2f s  %7.2f ms a frame\n", s.name.c_str(), s.frames,
                 s.seconds, s.frames ? s.seconds * 1000 / static_cast<double>(s.frames) : 0.0);
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  std::fprintf(stderr, "stats: processor time: capture %.2f s (user %.2f, system %.2f), ffmpeg %.2f s\n",
               Seconds(self.ru_utime) + Seconds(self.ru_stime), Seconds(self.ru_utime), Seconds(self.ru_stime),
               Seconds(children.ru_utime) + Seconds(children.ru_stime));
}
