/*
 * Moves captured frames from the show's thread to a writer thread and back through two queues
 * under one mutex. Take hands out an empty buffer, Put queues it filled, and Loop passes it to
 * Handle before returning it to the pool. A failure is remembered and stops further output, but
 * buffers keep circulating until Finish joins the thread.
 */
#include "tools/capture/frame_writer.h"

#include "assets/pixel_repack.h"
#include "tools/capture/capture_stats.h"
#include "tools/capture/frame_files.h"

FrameWriter::FrameWriter(const FrameOutputs& o, int buffers) : outputs(o) {
  for (int i = 0; i < buffers; ++i) pool.push_back(std::make_unique<CapturedFrame>());
  // Started in the body, once the pool is filled and the members declared after `thread` exist.
  thread = std::thread([this] { Loop(); });
}

FrameWriter::~FrameWriter() { Finish(); }

std::unique_ptr<CapturedFrame> FrameWriter::Take() {
  std::unique_lock lock(mutex);
  changed.wait(lock, [this] { return !pool.empty(); });
  std::unique_ptr<CapturedFrame> frame = std::move(pool.front());
  pool.pop_front();
  return frame;
}

void FrameWriter::Put(std::unique_ptr<CapturedFrame> frame) {
  {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(frame));
  }
  changed.notify_all();
}

// May be called again, as the destructor does; later calls only report the result.
bool FrameWriter::Finish() {
  if (thread.joinable()) {
    {
      std::lock_guard lock(mutex);
      // Set under the lock, so the writer cannot miss it between testing its condition and going
      // to sleep.
      stopping = true;
    }
    changed.notify_all();
    thread.join();
  }
  return !Failed();
}

bool FrameWriter::Failed() {
  std::lock_guard lock(mutex);
  return failed;
}

std::string FrameWriter::Error() {
  std::lock_guard lock(mutex);
  return error;
}

void FrameWriter::Fail(const std::string& why) {
  std::lock_guard lock(mutex);
  // Keeps the first reason; later ones are dropped.
  if (!failed) error = why;
  failed = true;
}

void FrameWriter::Loop() {
  for (;;) {
    std::unique_ptr<CapturedFrame> frame;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return !queue.empty() || stopping; });
      // Ends only with an empty queue, so frames queued before the stop are still taken.
      if (queue.empty()) return;
      frame = std::move(queue.front());
      queue.pop_front();
    }
    // Runs without the lock, so Take and Put do not wait for the writing. After a failure the
    // frame is skipped but still returned, or Take could block forever.
    if (!Failed()) Handle(*frame);
    {
      std::lock_guard lock(mutex);
      pool.push_back(std::move(frame));
    }
    changed.notify_all();
  }
}

void FrameWriter::Handle(CapturedFrame& frame) {
  const int w = outputs.width, h = outputs.height;
  const uint8_t* pixels = frame.pixels.data();
  {
    TimedPart timed(CaptureStats::Repacking);
    if (!frame.kept) {
      rgb.resize(static_cast<size_t>(w) * h * 3);
      RepackBgraToRgbFlipped(frame.pixels.data(), w, h, rgb.data());
      pixels = rgb.data();
    }
    // Recorded before the outputs are written, so after a failure the last entry may lack its
    // file.
    frames.push_back({frame.index, frame.segment, frame.segmentFrame, HashBytes(pixels, static_cast<size_t>(w) * h * 3)});
  }
  if (!frame.kept && !outputs.frameDir.empty()) {
    TimedPart timed(CaptureStats::WritingFiles);
    const std::string path = FramePath(outputs.frameDir, frame.index);
    if (!WriteFrameFile(path, pixels, w, h)) return Fail("cannot write " + path);
  }
  if (outputs.video) {
    TimedPart timed(CaptureStats::WaitingForEncoder);
    if (!outputs.video->WriteFrame(pixels)) return Fail("ffmpeg stopped taking frames");
  }
  // The sound is hashed and counted even when no WAV is written.
  soundHash.Add(frame.sound.data(), frame.sound.size());
  soundBytes += static_cast<int64_t>(frame.sound.size());
  if (outputs.wav && !outputs.wav->Append(frame.sound.data(), frame.sound.size())) return Fail("cannot write the WAV file");
}
