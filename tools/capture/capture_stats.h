// Where a capture's time goes, printed by --stats at its end: the show's thread drawing frames,
// reading them back and waiting for a free buffer; the writer's thread repacking and hashing,
// writing frame files and waiting for ffmpeg to take a frame; and the processor time of the
// capture (with the renderer's threads) and of ffmpeg. Wall-clock sums in seconds.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct CaptureStats {
  enum Part { Drawing, ReadingBack, WaitingForBuffer, ReadingKeptFrames, Repacking, WritingFiles, WaitingForEncoder, Parts };
  std::atomic<int64_t> nanoseconds[Parts] = {};

  void Add(Part part, std::chrono::steady_clock::duration d) {
    nanoseconds[part] += std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  }
  // One more frame of `segment` took `d` on the wall clock, from the previous frame's swap to its
  // own (the show's thread only).
  void AddSegmentFrame(const char* segment, std::chrono::steady_clock::duration d);
  // Prints the sums, and the processor time so far of this process and of its waited-for children.
  void Print(int64_t frames, double elapsedSeconds) const;

 private:
  struct SegmentTime {
    std::string name;
    int64_t frames = 0;
    double seconds = 0;
  };
  std::vector<SegmentTime> segments;  // in the order they were played
};

// The one record of the run; --stats prints it.
CaptureStats& Stats();

// Adds the time from its making to its end to one part.
class TimedPart {
 public:
  explicit TimedPart(CaptureStats::Part p) : part(p) {}
  ~TimedPart() { Stats().Add(part, std::chrono::steady_clock::now() - start); }
  TimedPart(const TimedPart&) = delete;
  TimedPart& operator=(const TimedPart&) = delete;

 private:
  CaptureStats::Part part;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
