// The video of a capture, made by ffmpeg as a child process: raw RGB frames (top row first) on one
// pipe and the sound (16-bit stereo, 44100 Hz, little-endian) on another, encoded as the format
// asks (video_format.h; by default H.264 in yuv420p, BT.709, CRF 18 and AAC at 192 kbit/s in an
// MP4 with its index at the front). No temporary frames: they go from the capture's memory into
// the encoder. The file is written as NAME.part and takes its name only when ffmpeg has finished
// it, so a video cut short never passes for a whole one.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/capture/frame_rate.h"
#include "tools/capture/video_format.h"

struct VideoSettings {
  VideoSettings() = default;
  VideoSettings(std::string p, int w, int h, FrameRate r, VideoFormat f = {}, bool withSound = true)
      : path(std::move(p)), width(w), height(h), rate(r), format(std::move(f)), sound(withSound) {}

  std::string path;  // absolute; its extension names the container
  int width = 0, height = 0;
  FrameRate rate;
  VideoFormat format;
  bool sound = true;      // false: the video stream alone (a chunk of a parallel capture)
  std::string writeTo;    // where ffmpeg writes; empty: `path`
};

// Where a video is written until it is whole.
std::string PartPath(const std::string& path);

// ffmpeg's argument vector, reading the frames from descriptor `videoFd` and the sound from
// `audioFd`. The output is one argument ("file:" and the absolute path): never a shell, never an
// option or a protocol whatever the name.
std::vector<std::string> FfmpegArguments(const VideoSettings& settings, int videoFd, int audioFd);

// What must hold before any work: a container and codec that go together, a rate of at most 240
// frames a second, an even width and height where the codec halves them for colour, ffmpeg on the
// PATH, an output file that can be written.
// False with a clear message in *error.
bool CheckVideoOutput(const VideoSettings& settings, std::string* error);

class VideoEncoder {
 public:
  VideoEncoder() = default;
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Starts ffmpeg; false with the reason in *error.
  bool Start(const VideoSettings& settings, std::string* error);
  // One frame of width × height × 3 bytes. Blocks while ffmpeg catches up; false once ffmpeg has
  // stopped taking frames.
  bool WriteFrame(const uint8_t* rgb);
  // Sound bytes, written by a thread of their own: ffmpeg reads its two inputs at its own pace,
  // and a writer that waited on one pipe while ffmpeg waited on the other would never finish.
  void WriteAudio(std::vector<uint8_t> bytes);
  // Ends both inputs, waits for ffmpeg to write the file and gives it its name; false with the
  // reason in *error.
  bool Finish(std::string* error);
  // Ends both inputs and waits for ffmpeg, leaving what it wrote under its .part name.
  void Abandon();
  bool Broken() const { return broken; }

 private:
  void AudioLoop();
  bool Close(std::string* error);

  VideoSettings settings;
  pid_t child = -1;
  int videoPipe = -1;  // write ends
  int audioPipe = -1;
  std::thread audioThread;
  std::mutex audioMutex;
  std::condition_variable audioReady;
  std::deque<std::vector<uint8_t>> audioQueue;
  bool audioClosed = false;
  bool finished = false;  // renamed, or abandoned under its .part name
  std::atomic<bool> broken = false;  // ffmpeg closed a pipe or could not be started
};
