#include "tools/capture/frame_seek.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/main_loop.h"
#include "app/show_host.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "tools/capture/capture_host.h"
#include "tools/capture/pixel_sources.h"
#include "tools/capture/show_length.h"

FrameSpan SpanOfRange(const CaptureOptions& o) {
  FrameSpan span;
  span.first = o.from <= 0 ? 0 : o.rate.LastFrameAtOrBefore(o.from);
  if (o.rate.Seconds(span.first) < o.from) ++span.first;
  span.last = std::min(o.rate.LastFrameAtOrBefore(o.to), ShowFrames(o.rate) - 1);
  return span;
}

FrameSeek::FrameSeek(FrameSpan s, int64_t from) : span(s), drawFrom(from), reach(PixelSources::Exact) {}

void FrameSeek::FrameBegins(int64_t showFrame) {
  Pixels().BeginFrame(showFrame);
  SetFrameDrawn(showFrame == PixelSources::Exact || showFrame >= drawFrom);
}

bool FrameSeek::FrameDrawn(int64_t showFrame, std::string* error) {
  if (showFrame < span.first || showFrame > span.last) return true;
  const int64_t source = Pixels().Colour();
  reach = std::min(reach, source);
  if (planPipe >= 0 && showFrame == span.last) {
    const bool sent = write(planPipe, &reach, sizeof reach) == static_cast<ssize_t>(sizeof reach);
    RemoveTempFiles();
    _exit(sent ? 0 : 1);
  }
  if (planPipe < 0 && source < drawFrom) {
    *error = "show frame " + std::to_string(showFrame) + " carries pixels of frame " + std::to_string(source) +
             ", which was played without drawing (drawing began at frame " + std::to_string(drawFrom) + ")";
    return false;
  }
  return true;
}

namespace {

// The planning child: the show up to the span's last frame, nothing drawn, nothing written.
[[noreturn]] void RunPlan(const CaptureOptions& options, FrameSpan span, int pipe) {
  // The capture itself reports whatever goes wrong; the plan's messages would only repeat it.
  if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
  CaptureOptions quiet;
  quiet.width = options.width;
  quiet.height = options.height;
  quiet.rate = options.rate;
  quiet.to = options.rate.Seconds(span.last);
  static FrameSeek seek(span, PixelSources::Exact);
  seek.ReportReachTo(pipe);
  static CaptureHost host(quiet, nullptr);
  host.SetSeek(&seek);
  SetHost(&host);
  if (PrepareShow()) PlayShow();
  RemoveTempFiles();
  _exit(1);
}

}  // namespace

SeekPlan StartPlan(const CaptureOptions& options, FrameSpan span, int64_t leadFrames) {
  SeekPlan plan;
  plan.drawFrom = std::max<int64_t>(0, span.first - leadFrames);
  if (plan.drawFrom == 0) return plan;
  int fds[2];
  if (pipe(fds) != 0) return plan.drawFrom = 0, plan;
  std::fflush(nullptr);
  plan.pid = fork();
  if (plan.pid == 0) {
    close(fds[0]);
    RunPlan(options, span, fds[1]);
  }
  close(fds[1]);
  plan.pipe = fds[0];
  if (plan.pid < 0) {
    close(plan.pipe);
    plan.pipe = -1;
    plan.drawFrom = 0;
  }
  return plan;
}

int64_t WaitForPlan(SeekPlan& plan) {
  if (plan.pid < 0) return plan.drawFrom;
  int64_t reach = 0;
  const bool got = read(plan.pipe, &reach, sizeof reach) == static_cast<ssize_t>(sizeof reach);
  close(plan.pipe);
  int status = 0;
  waitpid(plan.pid, &status, 0);
  plan.pid = -1;
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "tharnovelle-capture: warning: the planning run failed; drawing every frame from the start\n");
    return plan.drawFrom = 0;
  }
  return plan.drawFrom = std::max<int64_t>(0, std::min(plan.drawFrom, reach));
}
