/*
 * Lets a capture that begins inside the show skip drawing most of what comes before it. The
 * constructor forks a planning child that plays the show and sends back, through a pipe, the
 * frames whose pixels the span carries. FrameBegins reads that plan once, when the show reaches
 * waitAt, and then decides for each frame whether it is drawn; FrameDrawn checks the captured
 * frames against what was really drawn. If the plan asks for a frame already passed, the process
 * replaces itself with a new run that finds the plan in its environment.
 */
#include "tools/capture/frame_seek.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/show_host.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "tools/capture/capture_host.h"
#include "tools/capture/show_length.h"

FrameSpan SpanOfRange(const CaptureOptions& o) {
  FrameSpan span;
  span.first = o.from <= 0 ? 0 : o.rate.LastFrameAtOrBefore(o.from);
  if (o.rate.Seconds(span.first) < o.from) ++span.first;
  span.last = std::min(o.rate.LastFrameAtOrBefore(o.to), ShowFrames(o.rate) - 1);
  return span;
}

namespace {

// The plan handed to the capture started again: "FIRST-LAST:FRAME,FRAME,…".
constexpr char PlanVariable[] = "THARNOVELLE_CAPTURE_SEEK_PLAN";

int64_t FramesIn(double seconds, const FrameRate& rate) {
  return static_cast<int64_t>(std::ceil(seconds * rate.PerSecond()));
}

// A write to a pipe may take fewer bytes than offered, so this goes on until all are taken.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t put = write(fd, bytes, size);
    if (put <= 0) return false;
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// A read of 0 means that the writing end closed early, which is how a planner that died shows
// itself.
bool ReadAll(int fd, void* data, size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

// The planning child: the show up to the span's last frame, nothing drawn, nothing written.
[[noreturn]] void RunPlan(const CaptureOptions& options, FrameSpan span, int pipe) {
  // The capture itself reports whatever goes wrong; the plan's messages would only repeat it.
  if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
  // Only the size, rate and end are copied; every other setting keeps its default, so the options
  // that name the capture's outputs do not reach the planner.
  CaptureOptions quiet;
  quiet.width = options.width;
  quiet.height = options.height;
  quiet.rate = options.rate;
  quiet.to = options.rate.Seconds(span.last);
  static FrameSeek planner = FrameSeek::Planner(span, pipe);
  static CaptureHost host(quiet, nullptr);
  host.SetSeek(&planner);
  SetHost(&host);
  if (PrepareShow()) PlayShow();
  // Reached only when the show ended before the span's last frame, where FrameDrawn would have
  // ended the process; it therefore counts as a failure.
  RemoveTempFiles();
  _exit(1);
}

// Where the command was started: it moves to its data folder before it plays, and its relative
// paths are relative to this.
const std::string StartFolder = [] {
  std::error_code error;
  return std::filesystem::current_path(error).string();
}();

// The plan needs a frame this run has already played without drawing: the same command again,
// from where it was started, given the plan.
[[noreturn]] void RunAgainWithPlan(FrameSpan span, const FrameSet& drawn) {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> words;
  for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
  // argv points into the strings of `words`, which must not change from here until execv.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // For example "900-999:300,301" for the span 900 to 999 with frames 300 and 301 to be drawn.
  std::string plan = std::to_string(span.first) + "-" + std::to_string(span.last) + ":";
  for (size_t i = 0; i < drawn.size(); ++i) plan += (i ? "," : "") + std::to_string(drawn[i]);
  setenv(PlanVariable, plan.c_str(), 1);
  RemoveTempFiles();
  // execv discards whatever stdio still has buffered.
  std::fflush(nullptr);
  if (StartFolder.empty() || chdir(StartFolder.c_str()) != 0) {
    std::fprintf(stderr, "tharnovelle-capture: cannot return to %s to seek further back\n", StartFolder.c_str());
    _exit(1);
  }
  execv("/proc/self/exe", argv.data());
  std::fprintf(stderr, "tharnovelle-capture: cannot run again to seek further back\n");
  _exit(1);
}

// The plan an earlier run of this command found, if it was for this span.
bool PlanOfEarlierRun(FrameSpan span, FrameSet* drawn) {
  const char* value = std::getenv(PlanVariable);
  if (!value) return false;
  const std::string text = value;
  // Removed once read, so that processes started later do not inherit it.
  unsetenv(PlanVariable);
  const std::string prefix = std::to_string(span.first) + "-" + std::to_string(span.last) + ":";
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  std::istringstream list(text.substr(prefix.size()));
  for (std::string frame; std::getline(list, frame, ',');) {
    char* end = nullptr;
    const long long value = std::strtoll(frame.c_str(), &end, 10);
    if (end == frame.c_str() || *end != '\0' || value < 0 || value >= span.first) return false;
    drawn->push_back(value);
  }
  // FrameBegins and FrameDrawn search this list by halving, which needs ascending order.
  std::sort(drawn->begin(), drawn->end());
  return true;
}

}  // namespace

// No show frame reaches INT64_MAX, so none falls in the lead, and planKnown keeps FrameBegins from
// reading a plan that the planner itself has to produce.
FrameSeek::FrameSeek(FrameSpan s, int pipe) : span(s), leadFrom(INT64_MAX), waitAt(INT64_MAX), planPipe(pipe) {
  planKnown = true;  // draws nothing
}

FrameSeek FrameSeek::Planner(FrameSpan span, int pipe) { return FrameSeek(span, pipe); }

FrameSeek::FrameSeek(const CaptureOptions& options, FrameSpan s, double leadSeconds) : span(s), stats(options.stats) {
  leadFrom = std::max<int64_t>(0, span.first - FramesIn(leadSeconds, options.rate));
  // With a span from frame 900 at 30 frames a second and a lead of 1 second, leadFrom is 870 and
  // waitAt is 450.
  waitAt = std::max<int64_t>(0, std::min(leadFrom, span.first - FramesIn(MaxReachSeconds, options.rate)));
  if (leadFrom == 0) {
    planKnown = true;  // everything is drawn: nothing to plan
    return;
  }
  if (PlanOfEarlierRun(span, &drawn)) {
    planKnown = true;
    ReportPlan();
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    planKnown = true;
    // Without a planner every frame is drawn, which is slower but needs no plan.
    leadFrom = 0;
    return;
  }
  // Text still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  planPid = fork();
  if (planPid == 0) {
    close(fds[0]);
    RunPlan(options, span, fds[1]);
  }
  // The parent must give up its copy of the writing end, or a planner that died would leave
  // ReadAll waiting forever.
  close(fds[1]);
  planRead = fds[0];
  if (planPid < 0) {
    close(planRead);
    planRead = -1;
    planKnown = true;
    leadFrom = 0;
  }
}

FrameSeek::~FrameSeek() {
  if (planRead >= 0) close(planRead);
  if (planPid > 0) {
    kill(planPid, SIGTERM);
    waitpid(planPid, nullptr, 0);
  }
}

// Reads the count, then that many frame numbers, and accepts them only if the planner also exited
// with 0. planKnown is set first, so the pipe is read once whatever the result.
bool FrameSeek::TakePlan(std::string* error) {
  planKnown = true;
  uint64_t count = 0;
  // The limit keeps a damaged count from asking for a huge allocation.
  bool got = ReadAll(planRead, &count, sizeof count) && count < (1u << 26);
  FrameSet carried(got ? count : 0);
  got = got && ReadAll(planRead, carried.data(), carried.size() * sizeof(int64_t));
  close(planRead);
  planRead = -1;
  int status = 0;
  waitpid(planPid, &status, 0);
  planPid = -1;
  if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = "the planning run for the seek failed";
    return false;
  }
  // Frames from leadFrom on are drawn anyway and need no entry.
  for (int64_t frame : carried)
    if (frame < span.first && frame < leadFrom) drawn.push_back(frame);
  // Frames before waitAt may already have been played undrawn, and front() stands for the earliest
  // because the list is ascending. PlanBeforeTheShow sets waitAt to 0, so no frame from 0 on
  // causes a restart there.
  if (!drawn.empty() && drawn.front() < waitAt) RunAgainWithPlan(span, drawn);
  ReportPlan();
  return true;
}

void FrameSeek::ReportPlan() const {
  if (!stats) return;
  std::fprintf(stderr, "stats: seek: %zu of the %lld frames before show frame %lld drawn, from frame %lld\n",
               drawn.size() + static_cast<size_t>(span.first - leadFrom), static_cast<long long>(span.first),
               static_cast<long long>(span.first), static_cast<long long>(drawn.empty() ? leadFrom : drawn.front()));
}

void FrameSeek::PlanBeforeTheShow() {
  if (planKnown) return;
  waitAt = 0;
  if (!TakePlan(&planError)) leadFrom = 0;
}

void FrameSeek::FrameBegins(int64_t showFrame) {
  Pixels().BeginFrame(showFrame);
  if (!planKnown && showFrame >= waitAt && !TakePlan(&planError)) {
    // Drawn from here on so the run ends with its error at the first captured frame.
    leadFrom = showFrame;
  }
  // Negative numbers are the calls before the show, which are drawn.
  const bool isDrawn = showFrame < 0 || showFrame >= leadFrom || std::binary_search(drawn.begin(), drawn.end(), showFrame);
  SetFrameDrawn(isDrawn);
}

bool FrameSeek::FrameDrawn(int64_t showFrame, std::string* error) {
  if (showFrame < span.first || showFrame > span.last) return true;
  const FrameSet& sources = Pixels().Colour();
  if (planPipe >= 0) {
    Merge(carried, sources);
    if (showFrame == span.last) {
      // The count goes first, in the order TakePlan reads.
      const uint64_t count = carried.size();
      const bool sent = WriteAll(planPipe, &count, sizeof count) &&
                        WriteAll(planPipe, carried.data(), carried.size() * sizeof(int64_t));
      RemoveTempFiles();
      _exit(sent ? 0 : 1);
    }
    return true;
  }
  if (!planError.empty()) {
    *error = planError;
    return false;
  }
  // Tests what this run really tracked, not the plan: with leadFrom 870, a source of 600 missing
  // from `drawn` ends the capture with an error.
  for (int64_t source : sources) {
    if (source >= span.first || source >= leadFrom || std::binary_search(drawn.begin(), drawn.end(), source)) continue;
    *error = "show frame " + std::to_string(showFrame) + " carries pixels of frame " + std::to_string(source) +
             ", which was played without drawing";
    return false;
  }
  return true;
}
