#include "tools/capture/video_encoder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace {

constexpr int VideoPipeBytes = 1 << 20;  // a whole frame per wake-up, where the system allows
// Above this, a frame's sound is so short that ffmpeg, which keeps its two outputs level, can
// want more sound than the frames in flight carry (found at 1000 frames a second; 240 tested).
constexpr int64_t MaxVideoRate = 240;

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t at = 0;
  while (at <= dirs.size()) {
    const size_t colon = dirs.find(':', at);
    const std::string dir = dirs.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    struct stat info;
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  return "";
}

// Tries to open the output for writing without changing it; a file made only for the test goes again.
bool CanWrite(const std::string& path, std::string* error) {
  struct stat info;
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    *error = "cannot write " + path + ": it is a folder";
    return false;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL), 0644);
  if (fd < 0) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  close(fd);
  if (!exists) unlink(path.c_str());
  return true;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// A pipe whose read end sits above the descriptors the child is given (3 and 4), both ends
// closed on exec: the child gets the read end only through its dup2.
bool MakePipe(int* readEnd, int* writeEnd) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  *readEnd = fcntl(ends[0], F_DUPFD_CLOEXEC, 10);
  close(ends[0]);
  *writeEnd = ends[1];
  if (*readEnd < 0) {
    close(ends[1]);
    return false;
  }
  return true;
}

}  // namespace

std::string PartPath(const std::string& path) { return path + ".part"; }

std::vector<std::string> FfmpegArguments(const VideoSettings& s, int videoFd, int audioFd) {
  const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
  const std::string rate = std::to_string(s.rate.num) + "/" + std::to_string(s.rate.den);
  Container container = Container::Mp4;
  ContainerOfPath(s.path, &container);
  std::vector<std::string> a = {
      "ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
      // The frames, then the sound. Both inputs are raw and fully described, so ffmpeg needs to
      // look at no more than their first packet before it starts (it would otherwise read seconds
      // of each, and wait on one pipe while the capture waits on the other). The sound's queue is
      // deep because the video encoder's look-ahead keeps the frames' side ahead of the sound's.
      "-probesize", "32", "-analyzeduration", "0",
      "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", size, "-framerate", rate,
      "-i", "pipe:" + std::to_string(videoFd)};
  if (s.sound)
    a.insert(a.end(), {"-probesize", "32", "-analyzeduration", "0", "-thread_queue_size", "4096",
                       "-f", "s16le", "-sample_rate", "44100", "-channels", "2",
                       "-i", "pipe:" + std::to_string(audioFd), "-map", "0:v:0", "-map", "1:a:0"});
  const std::vector<std::string> video = VideoCodecArguments(s.format, container);
  a.insert(a.end(), video.begin(), video.end());
  if (s.sound) {
    const std::vector<std::string> audio = AudioCodecArguments(container);
    a.insert(a.end(), audio.begin(), audio.end());
  }
  const std::vector<std::string> muxer = ContainerArguments(container);
  a.insert(a.end(), muxer.begin(), muxer.end());
  a.push_back("file:" + (s.writeTo.empty() ? s.path : s.writeTo));
  return a;
}

bool CheckVideoOutput(const VideoSettings& s, std::string* error) {
  if (s.rate.num > MaxVideoRate * s.rate.den) {
    *error = "--video takes up to " + std::to_string(MaxVideoRate) + " frames a second, not " + FormatFrameRate(s.rate);
    return false;
  }
  if ((NeedsEvenWidth(s.format.codec) && s.width % 2) || (NeedsEvenHeight(s.format.codec) && s.height % 2)) {
    *error = std::string("--video needs an even width and height for ") + VideoCodecName(s.format.codec) +
             " (its colour is kept at half the size), not " + std::to_string(s.width) + "x" + std::to_string(s.height);
    return false;
  }
  if (s.width < MinimumSide(s.format.codec) || s.height < MinimumSide(s.format.codec)) {
    *error = std::string("--video with ") + VideoCodecName(s.format.codec) + " needs frames of at least " +
             std::to_string(MinimumSide(s.format.codec)) + " pixels a side";
    return false;
  }
  if (FindOnPath("ffmpeg").empty()) {
    *error = "--video needs ffmpeg, which is not on the PATH (on Debian: apt-get install ffmpeg)";
    return false;
  }
  if (!CanWrite(s.path, error) || !CanWrite(PartPath(s.path), error)) return false;
  Container container;
  if (!ContainerOfPath(s.path, &container)) {
    *error = "--video writes .mp4, .mkv or .mov files, and the name says which: " + s.path;
    return false;
  }
  return CheckVideoFormat(s.format, container, error);
}

VideoEncoder::~VideoEncoder() {
  std::string ignored;
  Finish(&ignored);
}

bool VideoEncoder::Start(const VideoSettings& s, std::string* error) {
  settings = s;
  settings.writeTo = PartPath(s.path);
  int videoRead = -1, audioRead = -1;
  if (!MakePipe(&videoRead, &videoPipe) || !MakePipe(&audioRead, &audioPipe)) {
    *error = std::string("cannot make pipes for ffmpeg: ") + std::strerror(errno);
    return false;
  }
  fcntl(videoPipe, F_SETPIPE_SZ, VideoPipeBytes);  // a smaller pipe only means more wake-ups
  setenv("SVT_LOG", "1", 0);  // SVT-AV1 says only what fails, as ffmpeg does at -loglevel error

  constexpr int ChildVideoFd = 3, ChildAudioFd = 4;
  const std::vector<std::string> arguments = FfmpegArguments(settings, ChildVideoFd, ChildAudioFd);
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, videoRead, ChildVideoFd);
  posix_spawn_file_actions_adddup2(&actions, audioRead, ChildAudioFd);
  // A process group of its own: Ctrl-C on the terminal reaches the capture, which ends the video
  // in order, and not ffmpeg, which would stop on its own and refuse the frames still to come.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const int spawned = posix_spawnp(&child, "ffmpeg", &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(videoRead);
  close(audioRead);
  if (spawned != 0) {
    child = -1;
    broken = true;
    *error = std::string("cannot start ffmpeg: ") + std::strerror(spawned);
    return false;
  }
  audioThread = std::thread([this] { AudioLoop(); });
  return true;
}

bool VideoEncoder::WriteFrame(const uint8_t* rgb) {
  if (broken || videoPipe < 0) return false;
  if (!WriteAll(videoPipe, rgb, static_cast<size_t>(settings.width) * settings.height * 3)) broken = true;
  return !broken;
}

void VideoEncoder::WriteAudio(std::vector<uint8_t> bytes) {
  {
    std::lock_guard lock(audioMutex);
    audioQueue.push_back(std::move(bytes));
  }
  audioReady.notify_one();
}

void VideoEncoder::AudioLoop() {
  for (;;) {
    std::vector<uint8_t> bytes;
    {
      std::unique_lock lock(audioMutex);
      audioReady.wait(lock, [this] { return !audioQueue.empty() || audioClosed; });
      if (audioQueue.empty()) break;
      bytes = std::move(audioQueue.front());
      audioQueue.pop_front();
    }
    if (!broken && !WriteAll(audioPipe, bytes.data(), bytes.size())) broken = true;
  }
  close(audioPipe);
  audioPipe = -1;
}

bool VideoEncoder::Close(std::string* error) {
  if (videoPipe >= 0) close(videoPipe);
  videoPipe = -1;
  if (audioThread.joinable()) {
    {
      std::lock_guard lock(audioMutex);
      audioClosed = true;
    }
    audioReady.notify_one();
    audioThread.join();
  }
  if (audioPipe >= 0) close(audioPipe);
  audioPipe = -1;
  if (child < 0) return !broken;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  child = -1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !broken) return true;
  *error = WIFEXITED(status) ? "ffmpeg failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                             : "ffmpeg was ended by signal " + std::to_string(WTERMSIG(status));
  broken = true;
  return false;
}

bool VideoEncoder::Finish(std::string* error) {
  const bool started = child >= 0;
  if (!Close(error)) return false;
  if (!started || finished) return true;
  finished = true;
  if (std::rename(settings.writeTo.c_str(), settings.path.c_str()) == 0) return true;
  *error = "cannot rename " + settings.writeTo + " to " + settings.path + ": " + std::strerror(errno);
  broken = true;
  return false;
}

void VideoEncoder::Abandon() {
  std::string ignored;
  finished = true;
  Close(&ignored);
}
