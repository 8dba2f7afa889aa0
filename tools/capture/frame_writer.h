// The capture's second thread: takes each captured frame as the show's thread read it back and
// does everything that follows without the GL: averages a supersampled frame down to its size,
// repacks it as RGB rows top row first, hashes it,
// writes its file, hands it to the encoder and its sound to the WAV, and records both for the
// manifest. Frames are handled in the order they come; buffers travel back to the show's thread
// through a small pool, which is also what holds the show back when the writing falls behind.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/capture/manifest.h"
#include "tools/capture/video_encoder.h"
#include "tools/capture/wav_file.h"

struct CapturedFrame {
  int64_t index = 0;         // show frame
  std::string segment;
  int64_t segmentFrame = 0;
  bool kept = false;              // its file exists already: `pixels` are that file's RGB rows
  std::vector<uint8_t> pixels;    // otherwise BGRA rows bottom row first, as read back (supersampled)
  std::vector<uint8_t> sound;     // its samples, 16-bit stereo little-endian
};

// Where the frames go; null or empty for what this capture does not make.
struct FrameOutputs {
  int width = 0, height = 0;
  std::string frameDir;              // frame files
  WavWriter* wav = nullptr;
  VideoEncoder* video = nullptr;
  int supersample = 1;               // frames read back at this many times the width and height
};

class FrameWriter {
 public:
  FrameWriter(const FrameOutputs& outputs, int buffers);
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // A frame to fill, from the pool; waits while every buffer is on its way.
  std::unique_ptr<CapturedFrame> Take();
  // Queues a filled frame.
  void Put(std::unique_ptr<CapturedFrame> frame);
  // Waits until every queued frame is handled and stops the thread. False when something failed.
  bool Finish();

  // The first failure, if any (read once Finish has returned, or after Failed()).
  bool Failed();
  std::string Error();
  // The frames handled, in order, and the sound's hash state: for the manifest.
  const std::vector<ManifestFrame>& Frames() const { return frames; }
  uint64_t SoundHash() const { return soundHash.Value(); }
  int64_t SoundBytes() const { return soundBytes; }

 private:
  void Loop();
  void Handle(CapturedFrame& frame);
  void Fail(const std::string& error);

  FrameOutputs outputs;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::unique_ptr<CapturedFrame>> queue, pool;
  bool stopping = false;
  bool failed = false;
  std::string error;
  std::thread thread;

  // The writer thread's own.
  std::vector<uint8_t> rgb, averaged;
  std::vector<ManifestFrame> frames;
  StreamingHash soundHash;
  int64_t soundBytes = 0;
};
