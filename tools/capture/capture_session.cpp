#include "tools/capture/capture_session.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "base/gl.h"
#include "tools/capture/capture_range.h"
#include "tools/capture/capture_stats.h"
#include "tools/capture/frame_files.h"
#include "tools/capture/frame_folder.h"
#include "tools/capture/show_length.h"

namespace {

// Buffers between the show's thread and the writer: one being filled, one being written, one
// waiting, so that neither thread waits for the other while both keep pace.
constexpr int FrameBuffers = 3;
// ffmpeg reads the sound in packets of 1024 samples and keeps its two outputs level, so it wants
// the sound about three packets ahead of the frames it takes (the packet it reads and the AAC
// encoder's look-ahead): 4 frames at 30 frames a second, 6 at 60, 18 at 240. The show's thread
// sends each frame's sound ahead of the frame but stops when every buffer is on its way, so the
// buffers must hold that many frames, or ffmpeg would wait for sound while the capture waits for
// ffmpeg to take a frame.
constexpr int64_t SoundPacket = 1024;

int BuffersFor(const CaptureOptions& o) {
  if (o.videoPath.empty()) return FrameBuffers;
  const double samplesPerFrame = static_cast<double>(AudioSampleRate) / o.rate.PerSecond();
  return std::max(FrameBuffers, static_cast<int>(std::ceil(3 * SoundPacket / samplesPerFrame)) + 1);
}

void Report(const std::string& message) { std::fprintf(stderr, "tharnovelle-capture: %s\n", message.c_str()); }

std::string Describe(const Manifest& m) {
  return std::to_string(m.width) + "x" + std::to_string(m.height) + " at " + FormatFrameRate(m.rate) + " fps";
}

// The manifest's header for these options: what the frames are.
Manifest HeaderOf(const CaptureOptions& o) {
  Manifest m;
  m.width = o.width;
  m.height = o.height;
  m.rate = o.rate;
  return m;
}

VideoSettings VideoSettingsOf(const CaptureOptions& o) {
  return VideoSettings(o.videoPath, o.width, o.height, o.rate, o.format, !o.chunk);
}

// 16-bit samples as the WAV and ffmpeg take them: little-endian bytes.
void ToLittleEndian(const std::vector<int16_t>& samples, std::vector<uint8_t>* bytes) {
  bytes->resize(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto value = static_cast<uint16_t>(samples[i]);
    (*bytes)[i * 2] = static_cast<uint8_t>(value);
    (*bytes)[i * 2 + 1] = static_cast<uint8_t>(value >> 8);
  }
}

}  // namespace

CaptureSession::CaptureSession(const CaptureOptions& o, Soundtrack::Loader loader)
    : options(o), soundtrack(o.rate, std::move(loader)) {}

CaptureSession::~CaptureSession() { Finish(); }

bool CaptureSession::Begin(std::string* error) {
  const FrameRate& rate = options.rate;
  const int64_t showLast = ShowFrames(rate) - 1;
  const FrameRange range = RangeOf(options);
  firstFrame = range.first;
  lastFrame = range.last;
  if ((WantsFrames() || WantsSound()) && firstFrame > lastFrame) {
    char text[160];
    std::snprintf(text, sizeof text, "the range from %g s to %g s holds no frame of the show (%.3f s long at %s fps)",
                  options.from, options.to, rate.Seconds(showLast), FormatFrameRate(rate).c_str());
    *error = text;
    return false;
  }

  // A folder's manifest says what its frames are: frames of another size or rate are not kept.
  if (!options.outDir.empty()) {
    const std::string stamp = options.outDir + "/manifest.txt";
    Manifest earlier;
    std::string why;
    if (std::filesystem::exists(stamp)) {
      if (!ReadManifest(stamp, &earlier, &why)) {
        *error = why + " (left as it is)";
        return false;
      }
      const Manifest wanted = HeaderOf(options);
      if (earlier.width != wanted.width || earlier.height != wanted.height || earlier.rate != wanted.rate) {
        *error = options.outDir + " holds a capture at " + Describe(earlier) + ", not " + Describe(wanted) +
                 ": choose another folder or empty it";
        return false;
      }
    }
    // Frames of a longer capture would no longer match the manifest: refused, and nothing is lost.
    if (!options.chunk && !CheckFramesWithin(options.outDir, firstFrame, lastFrame, error)) return false;
  }
  if (!options.videoPath.empty() && !CheckVideoOutput(VideoSettingsOf(options), error)) return false;
  if (!options.wavPath.empty() && !wav.Open(options.wavPath, error)) return false;
  // Last, once nothing else can refuse the run: from here on the folder's frames are this run's.
  if (!options.manifestPath.empty() && !WriteManifest(options.manifestPath, HeaderOf(options), error))
    return false;
  // A chunk of a parallel capture leaves the progress line to the capture that runs it.
  if (!options.chunk) progress = std::make_unique<ProgressLine>(rate, lastFrame + 1);
  return true;
}

bool CaptureSession::Start(std::string* error) {
  if (!options.videoPath.empty() && !video.Start(VideoSettingsOf(options), error)) {
    failed = true;
    return false;
  }
  if (WantsFrames() || WantsSound()) {
    FrameOutputs outputs{options.width, options.height, options.outDir, options.wavPath.empty() ? nullptr : &wav,
                         options.videoPath.empty() ? nullptr : &video};
    outputs.supersample = options.supersample;
    writer = std::make_unique<FrameWriter>(outputs, BuffersFor(options));
  }
  started = true;
  return true;
}

void CaptureSession::MusicStarted(const std::string& file, int64_t frame) {
  if (WantsSound()) soundtrack.Start(file, frame);
}

void CaptureSession::MusicStopped() {
  if (WantsSound()) soundtrack.Stop();
}

void CaptureSession::Frame(int64_t frame, const char* segment, int64_t segmentFrame) {
  if (progress) progress->Update(frame + 1);
  if (!writer || frame < firstFrame || frame > lastFrame) return;
  // The sound first, and to the encoder at once, ahead of its frame: ffmpeg may want it before
  // it takes the frames queued in front.
  samples.clear();
  if (WantsSound()) soundtrack.AppendFrame(frame, &samples);
  std::vector<uint8_t> sound;
  ToLittleEndian(samples, &sound);
  if (VideoHasSound()) video.WriteAudio(sound);

  std::unique_ptr<CapturedFrame> captured;
  {
    TimedPart timed(CaptureStats::WaitingForBuffer);
    captured = writer->Take();
  }
  captured->index = frame;
  captured->segment = segment;
  captured->segmentFrame = segmentFrame;
  // A whole frame file of the right size from an earlier capture is kept: its pixels stand for
  // this frame's, and nothing is read back or written.
  if (!options.outDir.empty()) {
    TimedPart timed(CaptureStats::ReadingKeptFrames);
    captured->kept = ReadKeptFrame(FramePath(options.outDir, frame), options.width, options.height, &captured->pixels);
  }
  if (!captured->kept) {
    TimedPart timed(CaptureStats::ReadingBack);
    const int w = options.RenderWidth(), h = options.RenderHeight();
    captured->pixels.resize(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // BGRA is what llvmpipe keeps: several times cheaper to read than RGB.
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, captured->pixels.data());
  }
  captured->sound = std::move(sound);
  writer->Put(std::move(captured));
  ++written;
  if (options.progressFd >= 0) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(written));
    if (write(options.progressFd, line, static_cast<size_t>(length)) < 0) options.progressFd = -1;  // nobody reads it
  }
}

bool CaptureSession::Failed() { return failed || (writer && writer->Failed()) || video.Broken(); }

bool CaptureSession::Finish() {
  if (finished) return !failed;
  finished = true;
  // A capture that never started leaves no WAV (its temporary file goes with the writer) and
  // only the manifest's header.
  if (!started) return !(failed = true);
  std::string error;
  if (writer && !writer->Finish()) {
    Report(writer->Error());
    failed = true;
  }
  if (!options.videoPath.empty() && !video.Finish(&error)) {
    Report(error);
    failed = true;
  }
  if (!options.wavPath.empty() && !wav.Close(&error)) {
    Report(error);
    failed = true;
  }
  if (!failed && !options.manifestPath.empty()) {
    Manifest manifest = HeaderOf(options);
    manifest.complete = true;
    manifest.audioSamples = writer ? writer->SoundBytes() / 4 : 0;
    manifest.audioHash = writer ? writer->SoundHash() : 0;
    if (writer) manifest.frames = writer->Frames();
    if (!WriteManifest(options.manifestPath, manifest, &error)) {
      Report(error);
      failed = true;
    }
  }
  if (progress) progress->Finish(written);
  if (options.stats) Stats().Print(written, progress ? progress->Elapsed() : 0);
  return !failed;
}

std::string CaptureSession::Interrupt(double showSecond) {
  char text[200];
  std::snprintf(text, sizeof text, "stopped at show second %.3f, %lld of %lld frames captured", showSecond,
                static_cast<long long>(written), static_cast<long long>(std::max<int64_t>(0, lastFrame - firstFrame + 1)));
  std::string said = text;
  if (finished || !started) return said;
  finished = true;
  if (writer) writer->Finish();  // every frame handed over is written whole
  if (!options.videoPath.empty()) {
    video.Abandon();
    said += "; the video so far is " + PartPath(options.videoPath);
  }
  if (!options.outDir.empty()) said += "; the same command goes on from the frames in " + options.outDir;
  return said;
}
