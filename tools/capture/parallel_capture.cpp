/*
 * Captures a range of the show with several child processes, one per chunk, and joins their
 * results. RunParallelCapture checks the options, prepares a parts folder, starts a child for each
 * chunk not yet whole, then polls their progress pipes and reaps them until none is left. The
 * parts folder outlives a stop or a failure, so a later run with the same settings starts only
 * what is missing. stopSignal is the one switch for ending early, set by the signal handler and by
 * the code itself when a chunk fails.
 */
#include "tools/capture/parallel_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/capture/capture_session.h"
#include "tools/capture/child_process.h"
#include "tools/capture/chunk_join.h"
#include "tools/capture/chunk_plan.h"
#include "tools/capture/progress_line.h"

namespace {

// Nonzero means stop. The handler does no more than store the number, since little else is allowed
// in a signal handler; the loop in RunParallelCapture acts on it.
volatile sig_atomic_t stopSignal = 0;
void AskToStop(int signal) { stopSignal = signal; }

int Report(const std::string& message, int code = 1) {
  std::fprintf(stderr, "tharnovelle-capture: %s\n", message.c_str());
  return code;
}

// Where the chunks are kept until the join: beside the first output asked.
std::string PartsFolderOf(const CaptureOptions& o) {
  // Takes the video, else the manifest, else the WAV: show.mp4 gives show.mp4.parts. The name
  // depends on the options alone, so a repeated command finds its earlier chunks.
  const std::string& output = !o.videoPath.empty() ? o.videoPath : !o.manifestPath.empty() ? o.manifestPath : o.wavPath;
  return output + ".parts";
}

// What the chunks in a parts folder were made with: chunks of another capture are never joined.
std::string SettingsOf(const CaptureOptions& o) {
  std::ostringstream text;
  text << "size " << o.width << "x" << o.height << "\nfps " << FormatFrameRate(o.rate) << "\nsupersample "
       << o.supersample << "\nvideo " << (o.videoPath.empty() ? "none" : std::filesystem::path(o.videoPath).extension().string())
       << "\ncodec " << VideoCodecName(o.format.codec) << "\ncrf " << o.format.crf << "\npreset " << o.format.preset
       << "\n";
  return text.str();
}

bool PreparePartsFolder(const CaptureOptions& o, const std::string& parts, std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(parts, failure);
  if (failure) {
    *error = "cannot create " + parts + ": " + failure.message();
    return false;
  }
  const std::string stamp = parts + "/settings.txt";
  std::ifstream in(stamp);
  // An existing stamp must match exactly and is never rewritten; a folder without one gets it
  // before any chunk is started.
  if (in) {
    const std::string earlier(std::istreambuf_iterator<char>(in), {});
    if (earlier != SettingsOf(o)) {
      *error = parts + " holds chunks of a capture with other settings: remove it, or run that capture again";
      return false;
    }
    return true;
  }
  std::ofstream out(stamp);
  out << SettingsOf(o);
  if (!out.flush()) {
    *error = "cannot write " + stamp;
    return false;
  }
  return true;
}

// llvmpipe draws with a thread per core in every process: the jobs share the cores this process
// may run on (taskset, a container's limit) between them.
std::string ThreadsPerJob(int jobs) {
  // A value set by the user goes to each job undivided; an empty one counts as unset.
  if (const char* set = std::getenv("LP_NUM_THREADS"); set && *set) return std::string("LP_NUM_THREADS=") + set;
  cpu_set_t allowed;
  const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  // 16 cores and 6 jobs give 2 threads each. 4 cores and 8 jobs would give 0, so the floor is 1.
  // jobs must not be 0.
  return "LP_NUM_THREADS=" + std::to_string(std::max(1, cores / jobs));
}

// One started child. progress turns -1 when its pipe is closed and exitCode stays -1 until it is
// reaped; the two can happen in either order.
struct RunningChunk {
  const Chunk* chunk = nullptr;
  pid_t pid = -1;
  int progress = -1;     // read end of its progress pipe
  std::string pending;   // a line not yet ended
  int64_t captured = 0;
  int exitCode = -1;
};

// Reads what the chunk said of its progress; false once it closed the pipe.
void ReadProgress(RunningChunk& r) {
  char buffer[512];
  const ssize_t got = read(r.progress, buffer, sizeof buffer);
  // End of file or a read error: -1 takes the pipe out of the poll list, where a closed one would
  // wake poll again at once.
  if (got <= 0) {
    close(r.progress);
    r.progress = -1;
    return;
  }
  r.pending.append(buffer, static_cast<size_t>(got));
  // Each line holds a running total, so the latest replaces the one before. After "120\n13"
  // captured is 120 and "13" waits in pending for its rest.
  for (size_t end; (end = r.pending.find('\n')) != std::string::npos; r.pending.erase(0, end + 1))
    r.captured = std::strtoll(r.pending.substr(0, end).c_str(), nullptr, 10);
}

}  // namespace

int PrintPlan(const CaptureOptions& o, int count) {
  const FrameRange range = RangeOf(o);
  if (range.Count() == 0) return Report("the range holds no frame of the show");
  for (const Chunk& chunk : SplitRange(range, count))
    std::printf("%s %s %s\n", chunk.name.c_str(), SecondsArgument(o.rate, chunk.frames.first).c_str(),
                SecondsArgument(o.rate, chunk.frames.last).c_str());
  return 0;
}

// Joins the chunks that FindChunks finds in partsDir instead of splitting the range again, so the
// number of jobs plays no part.
int JoinCapture(const CaptureOptions& o, const std::string& partsDir) {
  CaptureSession check(o);
  std::string error;
  if (!check.Begin(&error)) return Report(error);
  if (!JoinChunks(o, partsDir, RangeOf(o), FindChunks(partsDir), &error)) return Report(error);
  return 0;
}

int RunParallelCapture(const CaptureOptions& o, const std::string& dataDir, const std::string& self) {
  std::string error;
  {
    // Everything a single capture checks before any work (and the folder's manifest header).
    CaptureSession check(o);
    if (!check.Begin(&error)) return Report(error);
  }
  const FrameRange range = RangeOf(o);
  const std::vector<Chunk> chunks = SplitRange(range, o.jobs);
  const std::string parts = PartsFolderOf(o);
  if (!PreparePartsFolder(o, parts, &error)) return Report(error);

  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action = {};
    action.sa_handler = AskToStop;
    sigaction(signal, &action, nullptr);
  }
  ProgressLine progress(o.rate, range.Count());
  std::vector<RunningChunk> running;
  int64_t done = 0;
  for (const Chunk& chunk : chunks) {
    std::string why;
    if (ChunkIsWhole(o, parts, chunk, &why)) {
      done += chunk.frames.Count();  // finished by an earlier run
      continue;
    }
    int ends[2];
    // Close-on-exec keeps later children from inheriting this pipe. A sibling holding its write
    // end would hide the end of file when this chunk's child exits.
    if (pipe2(ends, O_CLOEXEC) != 0) return Report("cannot make a pipe: " + std::string(std::strerror(errno)));
    ChildCommand child;
    child.arguments = {self};
    const std::vector<std::string> arguments = ChunkArguments(o, dataDir, parts, chunk);
    child.arguments.insert(child.arguments.end(), arguments.begin(), arguments.end());
    // The 3 here must match the descriptor number that child.descriptors maps the write end to.
    child.arguments.insert(child.arguments.end(), {"--progress-fd", "3"});
    child.descriptors = {{ends[1], 3}};
    child.environment = {ThreadsPerJob(o.jobs)};
    RunningChunk r;
    r.chunk = &chunk;
    r.pid = StartChild(child, &error);
    // The parent's copy of the write end has to go, or the read end would never report end of
    // file.
    close(ends[1]);
    r.progress = ends[0];
    if (r.pid < 0) {
      close(ends[0]);
      // Makes the loop below stop the children already running; the filled error then makes failed
      // true.
      stopSignal = SIGTERM;
      Report(error);
      break;
    }
    running.push_back(std::move(r));
  }

  // Until every chunk has ended: their progress summed on one line; a signal passed on to each.
  bool passedOn = false, failed = !error.empty();
  for (size_t left = running.size(); left > 0;) {
    if (stopSignal && !passedOn) {
      // Sent once, and only to children not yet reaped: the pid of a reaped one may already belong
      // to another process.
      for (RunningChunk& r : running)
        if (r.exitCode < 0) kill(r.pid, stopSignal);
      passedOn = true;
    }
    std::vector<pollfd> fds;
    std::vector<RunningChunk*> owners;
    for (RunningChunk& r : running)
      if (r.progress >= 0) {
        fds.push_back({r.progress, POLLIN, 0});
        owners.push_back(&r);
      }
    // The 250 ms limit lets the loop reap children and notice stopSignal even while no chunk
    // reports anything.
    if (!fds.empty() && poll(fds.data(), fds.size(), 250) > 0) {
      for (size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents) ReadProgress(*owners[i]);
    } else if (fds.empty()) {
      // All pipes are closed but a child has yet to be reaped: sleep instead of spinning.
      usleep(100000);
    }
    // Summed afresh each round: frames from earlier runs plus each child's latest total, ended
    // children included.
    int64_t captured = done;
    for (RunningChunk& r : running) {
      captured += r.captured;
      if (r.exitCode >= 0) continue;
      int status = 0;
      if (waitpid(r.pid, &status, WNOHANG) != r.pid) continue;
      // As shells do, death by a signal becomes 128 plus its number, so SIGKILL (9) gives 137.
      r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      --left;
      // Only the first failure is reported. It sets stopSignal, which the next round passes on,
      // and the exits that follow from it stay quiet.
      if (r.exitCode != 0 && !stopSignal) {
        // SIGKILL from outside is most often the kernel's out-of-memory killer: each chunk holds
        // the show's whole GL state at the drawing size.
        const std::string how = r.exitCode == 128 + SIGKILL
                                    ? "was killed (SIGKILL: out of memory? fewer --jobs need less)"
                                    : "failed (exit status " + std::to_string(r.exitCode) + ")";
        Report(r.chunk->name + " " + how + "; stopping the others, the finished chunks stay in " + parts);
        failed = true;
        stopSignal = SIGTERM;
      }
    }
    progress.Update(captured);
  }
  for (RunningChunk& r : running)
    if (r.progress >= 0) close(r.progress);

  int finished = 0;
  for (const Chunk& chunk : chunks) {
    std::string why;
    finished += ChunkIsWhole(o, parts, chunk, &why);
  }
  // Must come before the stopSignal test: a failure sets stopSignal to SIGTERM itself and would
  // otherwise be reported as a stop from outside, with exit code 143.
  if (failed) return 1;
  if (stopSignal) {
    std::fprintf(stderr, "\ntharnovelle-capture: %s: stopped with %d of %zu chunks finished; the same command goes on "
                         "from them (in %s)\n", strsignal(stopSignal), finished, chunks.size(), parts.c_str());
    return 128 + stopSignal;
  }
  if (!JoinChunks(o, parts, range, chunks, &error)) return Report(error + " (the chunks stay in " + parts + ")");
  std::error_code ignored;
  // Only after a successful join, since until then the chunks are the only copy of the work.
  // Failing to delete them does not fail the capture.
  std::filesystem::remove_all(parts, ignored);
  progress.Finish(range.Count());
  return 0;
}
