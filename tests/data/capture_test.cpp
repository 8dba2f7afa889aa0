// The capture tool run on the forge's data: two captures across the music switch agree frame by
// frame and sound by sound, and their MP4 holds both streams with the second track where scene 7
// begins; a stopped capture goes on where it stopped, keeping the whole frames it finds; fractional
// rates capture exactly their frames and samples; what cannot work is refused before any work; the
// whole show is the same with and without its speed switches.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/frame_rate.h"
#include "tools/capture/manifest.h"
#include "tools/capture/show_length.h"
#include "tools/common/png_file.h"
#include "tools/common/whole_file.h"

namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

std::string Capture(const std::string& options) {
  return std::string(THARNOVELLE_BIN_DIR) + "/tharnovelle-capture --data " + THARNOVELLE_SHOW_DIR + " " + options;
}

// Interleaved 16-bit stereo samples from raw little-endian bytes.
std::vector<int16_t> Samples(const std::string& bytes) {
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return samples;
}

// A show track as the mpg123 program decodes it: the same library, the same gapless trimming.
const std::vector<int16_t>& Track(const char* file) {
  static std::map<std::string, std::vector<int16_t>> decoded;
  std::vector<int16_t>& samples = decoded[file];
  if (samples.empty())
    samples = Samples(RunCommand("mpg123 -q -s -e s16 -r 44100 --stereo " + std::string(THARNOVELLE_SHOW_DIR) + "/" + file +
                          " 2>/dev/null")
                          .output);
  return samples;
}

// The WAV's samples after its 44-byte header.
std::vector<int16_t> WavSamples(const fs::path& wav) {
  const std::string bytes = WholeFileText(wav);
  return bytes.size() < 44 ? std::vector<int16_t>{} : Samples(bytes.substr(44));
}

Manifest ReadManifestOrFail(const fs::path& path) {
  Manifest m;
  std::string error;
  EXPECT_TRUE(ReadManifest(path.string(), &m, &error)) << error;
  return m;
}

// The show frame on which a segment starts at this rate: the frames of every segment before it.
int64_t FirstFrameOfScene7(const FrameRate& rate) {
  int64_t frames = 0;
  for (double seconds : {36.5, 27.375, 73.0, 18.25, 36.5, 27.375}) frames += SegmentFrames(seconds, rate);
  return frames;
}

// Two captures of the same range across the music switch at 10 frames a second: 218 s to 221 s.
TEST(CaptureRun, TwoCapturesAcrossTheMusicSwitchAgreeAndTheirVideoHasBothStreams) {
  const FrameRate rate{10, 1};
  const int64_t first = 2180, last = 2210, scene7 = FirstFrameOfScene7(rate);
  ASSERT_TRUE(first < scene7 && scene7 < last) << scene7;
  TempDir dir;
  const fs::path a = dir.path() / "a", b = dir.path() / "b", video = a / "show.mp4";
  const std::string range = "--size 96x72 --fps 10 --from 218 --to 221 ";
  const Result runA = RunCommand(Capture(range + "--out " + Quoted(a) + " --video " + Quoted(video) + " --log " + Quoted(a / "log")));
  ASSERT_EQ(runA.status, 0) << runA.output;
  EXPECT_EQ(runA.output, "") << "quiet when not on a terminal";
  const Result runB = RunCommand(Capture(range + "--out " + Quoted(b)));
  ASSERT_EQ(runB.status, 0) << runB.output;

  // The manifests are the same, to the byte, and the comparison says so.
  EXPECT_EQ(WholeFileText(a / "manifest.txt"), WholeFileText(b / "manifest.txt"));
  const Result compared = RunCommand(Capture("--compare " + Quoted(a) + " " + Quoted(b / "manifest.txt")));
  EXPECT_EQ(compared.status, 0) << compared.output;
  EXPECT_EQ(compared.output, "same: 31 frames at 96x72, 10 fps, and the same sound\n");

  // The frames of the range, named by their segments; scene 7 starts where the log says.
  const Manifest manifest = ReadManifestOrFail(a / "manifest.txt");
  ASSERT_TRUE(manifest.complete);
  ASSERT_EQ(manifest.frames.size(), static_cast<size_t>(last - first + 1));
  for (size_t i = 0; i < manifest.frames.size(); ++i) ASSERT_EQ(manifest.frames[i].index, first + int64_t(i));
  const ManifestFrame& switchFrame = manifest.frames[scene7 - first];
  EXPECT_EQ(switchFrame.segment, "scene7");
  EXPECT_EQ(switchFrame.segmentFrame, 0);
  EXPECT_EQ(manifest.frames[scene7 - first - 1].segment, "scene6");
  const std::string log = WholeFileText(a / "log");
  char line[64];
  std::snprintf(line, sizeof line, "%.6f music-start music01.mp3\n", rate.Seconds(scene7));
  EXPECT_NE(log.find(line), std::string::npos) << log;

  // The WAV: exactly the range's samples, music00 where the range begins, music01 from its first
  // sample on scene 7's first frame.
  const std::vector<int16_t> wav = WavSamples(a / "music.wav");
  const int64_t begin = rate.SampleAt(first), switchAt = rate.SampleAt(scene7), end = rate.SampleAt(last + 1);
  ASSERT_EQ(static_cast<int64_t>(wav.size()), 2 * (end - begin));
  EXPECT_EQ(manifest.audioSamples, end - begin);
  const std::vector<int16_t>& music00 = Track("music00.mp3");
  const std::vector<int16_t>& music01 = Track("music01.mp3");
  ASSERT_GT(music00.size(), static_cast<size_t>(2 * switchAt));
  ASSERT_GT(music01.size(), static_cast<size_t>(2 * (end - switchAt)));
  EXPECT_TRUE(std::equal(wav.begin(), wav.begin() + 2 * (switchAt - begin), music00.begin() + 2 * begin));
  EXPECT_TRUE(std::equal(wav.begin() + 2 * (switchAt - begin), wav.end(), music01.begin()));

  // The MP4: one H.264 stream and one AAC stream, each as long as the range within a frame.
  const Result probe = RunCommand("ffprobe -v error -show_entries stream=codec_type,codec_name,pix_fmt,width,duration,"
                           "nb_frames,sample_rate,channels -of default=noprint_wrappers=1 " + Quoted(video));
  ASSERT_EQ(probe.status, 0) << probe.output;
  std::istringstream fields(probe.output);
  std::map<std::string, std::vector<std::string>> values;
  for (std::string entry; std::getline(fields, entry);) {
    const size_t equals = entry.find('=');
    if (equals != std::string::npos) values[entry.substr(0, equals)].push_back(entry.substr(equals + 1));
  }
  EXPECT_EQ(values["codec_type"], (std::vector<std::string>{"video", "audio"})) << probe.output;
  EXPECT_EQ(values["codec_name"], (std::vector<std::string>{"h264", "aac"}));
  EXPECT_EQ(values["pix_fmt"].at(0), "yuv420p");
  EXPECT_EQ(values["width"].at(0), "96");
  EXPECT_EQ(values["nb_frames"].at(0), "31");
  EXPECT_EQ(values["sample_rate"].at(0), "44100");
  EXPECT_EQ(values["channels"].at(0), "2");
  const double seconds = 31 / 10.0;
  for (const std::string& duration : values["duration"]) EXPECT_NEAR(std::stod(duration), seconds, 0.1) << probe.output;

  // The MP4's sound, decoded: music01's first half second is found where scene 7's first frame
  // is, within a frame (AAC changes the samples a little, not where they are).
  const std::vector<int16_t> aac = Samples(
      RunCommand("ffmpeg -v error -i " + Quoted(video) + " -vn -f s16le -ac 2 -ar 44100 - 2>/dev/null").output);
  const int64_t expected = switchAt - begin, window = 22050, perFrame = 4410;
  ASSERT_GT(static_cast<int64_t>(aac.size()), 2 * (expected + perFrame + window));
  int64_t best = -1;
  double bestError = 1e300, energy = 0;
  for (int64_t i = 0; i < window; ++i) energy += double(music01[2 * i]) * music01[2 * i];
  for (int64_t lag = expected - perFrame; lag <= expected + perFrame; ++lag) {
    double error = 0;
    for (int64_t i = 0; i < window && error < bestError; ++i) {
      const double d = double(aac[2 * (lag + i)]) - music01[2 * i];
      error += d * d;
    }
    if (error < bestError) bestError = error, best = lag;
  }
  EXPECT_LT(std::abs(best - expected), perFrame) << "music01 found at sample " << best << " of the MP4, not " << expected;
  EXPECT_LT(bestError, 0.05 * energy) << "what is there is not music01's beginning";
}

TEST(CaptureRun, AStoppedCaptureGoesOnWhereItStoppedKeepingTheWholeFramesItFinds) {
  TempDir dir;
  const fs::path full = dir.path() / "full", resumed = dir.path() / "resumed";
  const std::string size = "--size 64x48 --fps 30 ";
  ASSERT_EQ(RunCommand(Capture(size + "--to 1.5 --out " + Quoted(full))).status, 0);
  // The capture stopped after half a second; then some of its frames were damaged.
  ASSERT_EQ(RunCommand(Capture(size + "--to 0.5 --out " + Quoted(resumed))).status, 0);
  auto frame = [&](int k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", k);
    return resumed / name;
  };
  const std::vector<uint8_t> other(32 * 24 * 3, 200);
  ASSERT_TRUE(WritePngFile(frame(3).string(), other.data(), 32, 24, 3, false));  // another size
  const std::string five = WholeFileText(frame(5));
  std::ofstream(frame(5), std::ios::binary | std::ios::trunc) << five.substr(0, five.size() / 2);  // cut short
  fs::remove(frame(7));
  std::ofstream(frame(9).string() + ".part") << "an unfinished write";
  std::map<int, std::pair<ino_t, int64_t>> untouched;  // inode and modification time of the whole ones
  for (int k = 0; k <= 15; ++k) {
    struct stat info;
    if (k != 3 && k != 5 && k != 7 && stat(frame(k).c_str(), &info) == 0)
      untouched[k] = {info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
  }
  ASSERT_EQ(untouched.size(), 13u);

  const Result run = RunCommand(Capture(size + "--to 1.5 --out " + Quoted(resumed)));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const auto& [k, before] : untouched) {
    struct stat info;
    ASSERT_EQ(stat(frame(k).c_str(), &info), 0);
    EXPECT_EQ(info.st_ino, before.first) << "frame " << k << " was written again";
    EXPECT_EQ(info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec, before.second) << "frame " << k;
  }
  // Every frame is the uninterrupted capture's, and so are the sound and the manifest.
  for (int k = 0; k <= 45; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", k);
    EXPECT_EQ(WholeFileText(resumed / name), WholeFileText(full / name)) << name;
  }
  EXPECT_FALSE(fs::exists(frame(46)));
  EXPECT_EQ(WholeFileText(resumed / "manifest.txt"), WholeFileText(full / "manifest.txt"));
  EXPECT_EQ(WholeFileText(resumed / "music.wav"), WholeFileText(full / "music.wav"));

  // Frames of another size or rate are never mixed in, and a run refused for any reason leaves
  // the folder's manifest as it was.
  const std::string manifestBefore = WholeFileText(resumed / "manifest.txt");
  struct Refusal {
    std::string options;
    const char* says;
  } refusals[] = {
      {"--size 80x60 --fps 30", "holds a capture at 64x48 at 30 fps"},
      {"--size 64x48 --fps 25", "holds a capture at 64x48 at 30 fps"},
      {size + "--video " + Quoted(dir.path() / "missing" / "v.mp4"), "cannot write"},
  };
  for (const Refusal& r : refusals) {
    const Result refused = RunCommand(Capture(r.options + " --to 1.5 --out " + Quoted(resumed)));
    EXPECT_EQ(refused.status, 1) << r.options;
    EXPECT_NE(refused.output.find(r.says), std::string::npos) << refused.output;
  }
  EXPECT_EQ(WholeFileText(resumed / "manifest.txt"), manifestBefore);
}

// Mid-scene ranges at whole and fractional rates: the frames whose times fall in the range, and
// exactly the samples of those frames, music00 from where the show has reached it.
TEST(CaptureRun, FractionalRatesCaptureTheirFramesAndExactlyTheirSamples) {
  for (const char* fps : {"30", "29.97", "60000/1001", "24"}) {
    FrameRate rate;
    ASSERT_TRUE(ParseFrameRate(fps, &rate));
    TempDir dir;
    const Result run = RunCommand(Capture(std::string("--size 32x24 --fps ") + fps + " --from 0.5 --to 1.5 --wav " +
                                   Quoted(dir.path() / "music.wav") + " --manifest " + Quoted(dir.path() / "m.txt")));
    ASSERT_EQ(run.status, 0) << fps << ": " << run.output;
    const Manifest manifest = ReadManifestOrFail(dir.path() / "m.txt");
    int64_t first = rate.LastFrameAtOrBefore(0.5);
    if (rate.Seconds(first) < 0.5) ++first;
    const int64_t last = rate.LastFrameAtOrBefore(1.5);
    ASSERT_EQ(manifest.frames.size(), static_cast<size_t>(last - first + 1)) << fps;
    EXPECT_EQ(manifest.frames.front().index, first) << fps;
    EXPECT_EQ(manifest.rate, rate);
    const int64_t begin = rate.SampleAt(first), end = rate.SampleAt(last + 1);
    EXPECT_EQ(manifest.audioSamples, end - begin) << fps;
    const std::vector<int16_t> wav = WavSamples(dir.path() / "music.wav");
    ASSERT_EQ(static_cast<int64_t>(wav.size()), 2 * (end - begin)) << fps;
    const std::vector<int16_t>& music00 = Track("music00.mp3");
    EXPECT_TRUE(std::equal(wav.begin(), wav.end(), music00.begin() + 2 * begin)) << fps;
  }
}

// Everything that can be known before the show is prepared is checked there, and nothing is made.
TEST(CaptureRun, WhatCannotWorkIsRefusedBeforeAnyWork) {
  TempDir dir;
  const fs::path out = dir.path() / "out";
  struct Case {
    std::string prefix, options;
    const char* says;
  } cases[] = {
      {"env PATH=" + dir.path().string() + " ", "--video " + Quoted(dir.path() / "v.mp4"), "needs ffmpeg"},
      {"", "--video " + Quoted(dir.path() / "missing" / "v.mp4"), "cannot write"},
      {"", "--size 65x48 --video " + Quoted(dir.path() / "v.mp4"), "even width and height"},
      {"", "--from 400 --out " + Quoted(out), "holds no frame of the show"},
  };
  for (const Case& c : cases) {
    const Result run = RunCommand(c.prefix + Capture("--size 64x48 " + c.options));
    EXPECT_EQ(run.status, 1) << c.options;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.options << ": " << run.output;
    EXPECT_FALSE(fs::exists(dir.path() / "v.mp4"));
  }
  EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));
}

// Captures the show with `options` twice, with the speed switches and without, and returns what
// --compare says of the two manifests.
Result CompareWithoutSpeedSwitches(const std::string& options) {
  TempDir dir;
  const fs::path fast = dir.path() / "fast.txt", slow = dir.path() / "slow.txt";
  const Result fastRun = RunCommand(Capture(options + " --manifest " + Quoted(fast)));
  if (fastRun.status != 0) return fastRun;
  const Result slowRun = RunCommand(Capture(options + " --manifest " + Quoted(slow) + " --no-speed-switches"));
  if (slowRun.status != 0) return slowRun;
  return RunCommand(Capture("--compare " + Quoted(fast) + " " + Quoted(slow)));
}

// Every speed switch (base/speed_switches.h) leaves every frame of the show as it was: the whole
// show captured at a small size with them and without them gives the same manifest.
TEST(CaptureRun, TheWholeShowIsTheSameWithoutItsSpeedSwitches) {
  const Result compared = CompareWithoutSpeedSwitches("--size 160x120 --fps 2");
  EXPECT_EQ(compared.status, 0) << compared.output;
  EXPECT_NE(compared.output.find("same: 771 frames at 160x120"), std::string::npos) << compared.output;
}

// A $TMPDIR that cannot take the unpack directory: exit code 1, and stderr says which folder and
// why.
TEST(CaptureRun, AFolderThatCannotTakeTheUnpackDirectoryIsNamed) {
  TempDir dir;
  std::ofstream(dir.path() / "a-file") << "not a folder";
  const struct {
    fs::path parent;
    const char* reason;
  } cases[] = {{dir.path() / "missing", "No such file or directory"}, {dir.path() / "a-file", "Not a directory"}};
  for (const auto& c : cases) {
    const Result run = RunCommand("env TMPDIR=" + Quoted(c.parent) + " " +
                                  Capture("--size 64x48 --fps 1 --manifest " + Quoted(dir.path() / "m.txt")));
    EXPECT_EQ(run.status, 1) << c.parent;
    const std::string says = "tharnovelle: cannot make the unpack folder in " + c.parent.string() + ": " + c.reason + "\n";
    EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
  }
}

// The frames right after every cut, where the renderer's warm-up in the preparation (one of the
// speed switches) takes out what the renderer did the first time: every segment's first frame is
// frame 0 of its second at 1 frame a second, captured at 320 x 240 with the switches and without.
TEST(CaptureRun, TheFirstFramesOfEverySegmentAreTheSameWithoutItsSpeedSwitches) {
  const Result compared = CompareWithoutSpeedSwitches("--size 320x240 --fps 1");
  EXPECT_EQ(compared.status, 0) << compared.output;
  EXPECT_NE(compared.output.find("same: "), std::string::npos) << compared.output;
}

// The whole show at a low rate: as many frames as the progress line counts on, ending on the end
// screen.
TEST(CaptureRun, TheShowPlaysTheFramesItsLengthPredicts) {
  TempDir dir;
  const Result run = RunCommand(Capture("--size 16x16 --fps 10 --manifest " + Quoted(dir.path() / "m.txt")));
  ASSERT_EQ(run.status, 0) << run.output;
  const Manifest manifest = ReadManifestOrFail(dir.path() / "m.txt");
  EXPECT_EQ(static_cast<int64_t>(manifest.frames.size()), ShowFrames({10, 1}));
  EXPECT_EQ(manifest.frames.back().segment, "end");
  EXPECT_EQ(manifest.frames.front().segment, "scene1");
}

// On a terminal the capture shows its progress and ends with the run's time.
TEST(CaptureRun, AProgressLineOnATerminal) {
  TempDir dir;
  const Result run = RunCommand("script -qec \"" + Capture("--size 32x24 --to 1 --manifest " + Quoted(dir.path() / "m.txt")) +
                         "\" /dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("captured 31 frames, 1.0 s of show played in"), std::string::npos) << run.output;
}

}  // namespace
