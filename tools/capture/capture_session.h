// One capture run's outputs: which show frames are captured, and what becomes of them (frame
// files, the WAV, the MP4, the manifest), with the progress line. The host tells it of every
// swapped frame and of the music; it reads the frames back on the show's thread and leaves the
// rest to the frame writer's thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/capture/capture_options.h"
#include "tools/capture/frame_writer.h"
#include "tools/capture/manifest.h"
#include "tools/capture/progress_line.h"
#include "tools/capture/soundtrack.h"
#include "tools/capture/video_encoder.h"
#include "tools/capture/wav_file.h"

class CaptureSession {
 public:
  explicit CaptureSession(const CaptureOptions& options, Soundtrack::Loader loader = Soundtrack::DecodeInBackground);
  ~CaptureSession();

  // Everything that can be checked before any work: the range, the folder's earlier capture,
  // ffmpeg and the files to write. False with the reason in *error.
  bool Begin(std::string* error);
  // Starts the encoder once the show is prepared. False with the reason in *error.
  bool Start(std::string* error);

  // Show frame `frame`, frame `segmentFrame` of `segment`, is drawn and about to be swapped.
  void Frame(int64_t frame, const char* segment, int64_t segmentFrame);
  // The show starts or stops its music before show frame `frame` is drawn.
  void MusicStarted(const std::string& file, int64_t frame);
  void MusicStopped();

  // The last show frame the capture wants: the range's last, or the show's.
  int64_t LastFrame() const { return lastFrame; }
  // Something failed: the capture should end.
  bool Failed();
  // Waits for every output and writes the manifest; false when any of it failed.
  bool Finish();
  // A signal stopped the capture: the frames written are made whole, the video is ended under
  // its .part name and the manifest keeps its header. Returns what was done, in words.
  std::string Interrupt(double showSecond);

 private:
  bool WantsSound() const { return !options.wavPath.empty() || !options.videoPath.empty(); }
  bool WantsFrames() const { return !options.outDir.empty() || !options.videoPath.empty() || !options.manifestPath.empty(); }
  bool VideoHasSound() const { return !options.videoPath.empty() && !options.chunk; }

  CaptureOptions options;
  int64_t firstFrame = 0, lastFrame = 0;
  Soundtrack soundtrack;
  WavWriter wav;
  VideoEncoder video;
  std::unique_ptr<FrameWriter> writer;
  std::unique_ptr<ProgressLine> progress;
  std::vector<int16_t> samples;
  int64_t written = 0;
  bool started = false;   // Start succeeded: there is something to finish
  bool finished = false;
  bool failed = false;
};
