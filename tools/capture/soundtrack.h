// The music as the show plays it on the capture clock: the show starts a file at one frame and
// stops it at another, and every frame of a capture hears the samples that fall in its time,
// [SampleAt(k), SampleAt(k + 1)), taken from the file in force at the position it has reached
// since its start; silence where no file plays, after a file's end, or when a file cannot be read.
#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "tools/capture/frame_rate.h"
#include "tools/capture/mp3_track.h"

class Soundtrack {
 public:
  struct Loaded {
    std::shared_ptr<const PcmTrack> track;  // null when the file could not be decoded
    std::string error;
  };
  // Decodes a file by name; the default decodes the MP3 in the background.
  using Loader = std::function<std::shared_future<Loaded>(const std::string& file)>;

  explicit Soundtrack(const FrameRate& rate, Loader loader = DecodeInBackground);

  // The show starts `file` (relative to the current directory) on show frame `frame`.
  void Start(const std::string& file, int64_t frame);
  // The show stops the file in force before show frame `frame` is drawn.
  void Stop();
  // Appends the interleaved stereo samples of show frame `frame` (never before the file's
  // start frame). Waits for the file's decoding the first time it is needed.
  void AppendFrame(int64_t frame, std::vector<int16_t>* samples);

  static std::shared_future<Loaded> DecodeInBackground(const std::string& file);

 private:
  FrameRate rate;
  Loader loader;
  std::string file;                   // the file in force; empty when none plays
  int64_t startFrame = 0;             // the show frame it started on
  std::shared_future<Loaded> loading;
  const PcmTrack* track = nullptr;    // once loaded; null for silence
  bool loaded = false;
  std::vector<std::shared_ptr<const PcmTrack>> kept;  // tracks stay alive for the whole capture
};
