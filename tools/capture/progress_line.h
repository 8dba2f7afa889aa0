// The capture's progress on a terminal: one line, redrawn a few times a second, with the frames
// played of those to play, the show time reached, the frames a second of the last few seconds and
// the time left at that pace; then a last line with the whole run's time. Silent when standard
// error is not a terminal.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <utility>

#include "tools/capture/frame_rate.h"

class ProgressLine {
 public:
  // `total`: the show frames the capture plays (from scene 1's first to the range's last).
  ProgressLine(const FrameRate& rate, int64_t total);
  // `played` show frames have been drawn.
  void Update(int64_t played);
  // Ends the line; `written` frames were captured.
  void Finish(int64_t written);
  // Seconds since the capture began.
  double Elapsed() const;

 private:
  using Clock = std::chrono::steady_clock;
  FrameRate rate;
  int64_t total;
  bool enabled;
  Clock::time_point start = Clock::now(), lastDrawn;
  std::deque<std::pair<Clock::time_point, int64_t>> recent;  // (time, frames played) samples
};

// "1:02:03" or "2:03".
void FormatDuration(double seconds, char* text, int size);
