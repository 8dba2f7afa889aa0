/*
 * Stands in for the show's window and sound while it is captured: it draws offscreen, takes time
 * from a count of swaps instead of a clock, and passes frames and music events to the session.
 * Swap drives it all, once a frame. Recording begins when SegmentStarted first sees scene1 and
 * sets showOrigin; until then that is negative and frames are counted but not recorded. EndCapture
 * and Interrupt end the process and do not return, so no step after a call to them runs.
 */
#include "tools/capture/capture_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/temp_files.h"
#include "base/gl.h"
#include "platform/offscreen.h"
#include "tools/capture/capture_stats.h"
#include "tools/capture/supersample.h"
#include "tools/common/png_file.h"

// A log that cannot be opened does not stop the capture: log stays null, Log writes nothing, and
// failed turns the exit status to 1 in EndCapture.
CaptureHost::CaptureHost(const CaptureOptions& o, CaptureSession* s) : options(o), session(s) {
  if (!options.logPath.empty()) {
    log = std::fopen(options.logPath.c_str(), "w");
    if (!log) {
      std::fprintf(stderr, "tharnovelle-capture: cannot write %s\n", options.logPath.c_str());
      failed = true;
    }
  }
}

CaptureHost::~CaptureHost() {
  if (log) std::fclose(log);
}

bool CaptureHost::CreateWindow(int, int) { return true; }

bool CaptureHost::CreateContext() {
  const char* error = nullptr;
  if (platform::CreateOffscreenContext(options.RenderWidth(), options.RenderHeight(), &error)) return true;
  std::fprintf(stderr, "tharnovelle-capture: %s\n", error ? error : "no offscreen context");
  return false;
}

void CaptureHost::DeleteContext() {
  // The main loop closes the show when a signal asks it to: the capture says where it stopped.
  if (CloseRequestedBySignal()) Interrupt();
  platform::DestroyOffscreenContext();
}

// Time depends only on frames counted, however long they take to draw: 60 swaps after the origin
// at 30 frames a second is 2 s. Before the show it is 0.
double CaptureHost::ShowTime() const {
  return showOrigin < 0 ? 0.0 : options.rate.Seconds(static_cast<int64_t>(swapCount) - showOrigin);
}

bool CaptureHost::WriteFrame(const std::string& path) {
  const int w = options.width, h = options.height;
  // BGRA reads are several times cheaper than RGB on llvmpipe; repack on the CPU.
  std::vector<uint8_t> bgra(static_cast<size_t>(options.RenderWidth()) * options.RenderHeight() * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, options.RenderWidth(), options.RenderHeight(), GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
  // At 800x600 with supersample 2 the read is 1600x1200 pixels, and averaging leaves 800x600. The
  // swap lets the repacking below work on bgra in either case.
  if (options.supersample > 1) {
    std::vector<uint8_t> averaged(static_cast<size_t>(w) * h * 4);
    AverageBlocks(bgra.data(), w, h, options.supersample, 4, averaged.data());
    bgra.swap(averaged);
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
    rgb[i * 3] = bgra[i * 4 + 2];
    rgb[i * 3 + 1] = bgra[i * 4 + 1];
    rgb[i * 3 + 2] = bgra[i * 4];
  }
  if (WritePngFile(path, rgb.data(), w, h, 3, true)) return true;
  std::fprintf(stderr, "tharnovelle-capture: cannot write %s\n", path.c_str());
  failed = true;
  return false;
}

void CaptureHost::CheckGlErrors() {
  // OpenGL can hold several error flags and hands back one a call, so read until none is left;
  // otherwise a leftover would be blamed on a later frame.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    std::fprintf(stderr, "tharnovelle-capture: OpenGL error 0x%04x in %s, at show second %.3f\n", error,
                 segment.c_str(), ShowTime());
    failed = true;
  }
}

void CaptureHost::Swap() {
  if (CloseRequestedBySignal()) Interrupt();
  // The show's first frame is left out, because the time since the swap before it also covers work
  // from before the show.
  if (showOrigin >= 0 && static_cast<int64_t>(swapCount) > showOrigin)
    Stats().Add(CaptureStats::Drawing, std::chrono::steady_clock::now() - lastSwapEnd);
  const auto swapStart = std::chrono::steady_clock::now();
  CheckGlErrors();
  // Means nothing while showOrigin is negative, so each use below tests that first.
  const int64_t showFrame = static_cast<int64_t>(swapCount) - showOrigin;
  if (seek && showOrigin >= 0) {
    std::string error;
    if (!seek->FrameDrawn(showFrame, &error)) {
      std::fprintf(stderr, "tharnovelle-capture: %s\n", error.c_str());
      failed = true;
      EndCapture();
    }
  }
  if (showOrigin >= 0 && showFrame == pngFrame) WriteFrame(pngPath);
  if (session && showOrigin >= 0) {
    session->Frame(static_cast<int64_t>(swapCount) - showOrigin, segment.c_str(),
                   static_cast<int64_t>(swapCount - segmentStart));
    if (session->Failed()) EndCapture();
  }
  // From here ShowTime() is the next frame's time. With a range ending at 2 s and 30 frames a
  // second, frame 60 is still captured, and the run ends when the count reaches 61.
  ++swapCount;
  // Pairs with FrameDrawn above; frame 0 gets its call from SegmentStarted.
  if (seek && showOrigin >= 0) seek->FrameBegins(showFrame + 1);
  if (showOrigin >= 0) {
    if (static_cast<int64_t>(swapCount) > showOrigin + 1)
      Stats().AddSegmentFrame(segment.c_str(), swapStart - previousSwapStart);
    previousSwapStart = swapStart;
  }
  lastSwapEnd = std::chrono::steady_clock::now();
  // Nothing after the range is wanted: end the run here rather than play the rest of the show.
  if (showOrigin >= 0 && ShowTime() > options.to) EndCapture();
}

void CaptureHost::EndCapture() {
  // Must come before the exit status is chosen, as a failed finish counts as a failed capture.
  if (session && !session->Finish()) failed = true;
  if (log) std::fclose(log);
  log = nullptr;
  RemoveTempFiles();
  std::exit(failed ? 1 : 0);
}

void CaptureHost::Interrupt() {
  const int signal = SignalThatRequestedClose();
  const std::string said = session ? session->Interrupt(ShowTime()) : "stopped";
  // A chunk's capture leaves the account to the parallel capture that runs it.
  if (!options.chunk) std::fprintf(stderr, "\ntharnovelle-capture: %s: %s\n", strsignal(signal), said.c_str());
  if (log) std::fclose(log);
  log = nullptr;
  RemoveTempFiles();
  std::exit(128 + signal);  // as a shell reports a program a signal ended
}

void CaptureHost::Log(const std::string& event) {
  if (log) std::fprintf(log, "%.6f %s\n", ShowTime(), event.c_str());
}

void CaptureHost::StartMusic(const char* fileName) {
  Log(std::string("music-start ") + fileName);
  // Only the latest name is kept; SegmentStarted hands it over at frame 0, unless StopMusic clears
  // it first.
  if (showOrigin < 0) musicBeforeShow = fileName;
  else if (session) session->MusicStarted(fileName, static_cast<int64_t>(swapCount) - showOrigin);
}

void CaptureHost::StopMusic() {
  Log("music-stop");
  musicBeforeShow.clear();
  if (session) session->MusicStopped();
}

void CaptureHost::SegmentStarted(const char* name) {
  // Errors raised by the last segment's Teardown or by this one's Setup.
  segment = "the change from " + segment + " to " + name;
  CheckGlErrors();
  // The show is recognised by this name alone: if the segment were renamed, showOrigin would stay
  // negative and no frame would be recorded. A later scene1 does not move the origin.
  if (showOrigin < 0 && std::string(name) == "scene1") {
    showOrigin = static_cast<int64_t>(swapCount);
    // The music started before the show's first frame plays from that frame on.
    if (session && !musicBeforeShow.empty()) session->MusicStarted(musicBeforeShow, 0);
    musicBeforeShow.clear();
    if (seek) seek->FrameBegins(0);
  }
  segment = name;
  segmentStart = swapCount;
  Log(std::string("start ") + name);
}

void CaptureHost::ShowEnded() {
  segment = "shutdown";
  CheckGlErrors();
  Log("end");
}
