// The capture tool's archival outputs on the forge's data: supersampled frames are a plain capture
// at K times the size averaged down; a lossless video decodes to exactly the manifest's frames and
// sound; a capture in several processes joins into what one process makes, and goes on from the
// chunks a stopped run finished; a stopped capture says so; what cannot work is refused with exit 2.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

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
#include "tools/capture/frame_files.h"
#include "tools/capture/manifest.h"
#include "tools/common/whole_file.h"

namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

std::string Capture(const std::string& options) {
  return std::string(THARNOVELLE_BIN_DIR) + "/tharnovelle-capture --data " + THARNOVELLE_SHOW_DIR + " " + options;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Manifest ReadManifestOrFail(const fs::path& path) {
  Manifest m;
  std::string error;
  EXPECT_TRUE(ReadManifest(path.string(), &m, &error)) << error;
  return m;
}

fs::path FrameFile(const fs::path& dir, int64_t frame) { return FramePath(dir.string(), frame); }

// The mean of each k × k block of an RGB image, rounded to nearest: written here apart from the
// tool's own, as the definition it must meet.
std::vector<uint8_t> Reduced(const std::vector<uint8_t>& rgb, int width, int height, int k) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int dy = 0; dy < k; ++dy)
          for (int dx = 0; dx < k; ++dx) sum += rgb[((static_cast<size_t>(y) * k + dy) * width * k + x * k + dx) * 3 + c];
        out[(static_cast<size_t>(y) * width + x) * 3 + c] = static_cast<uint8_t>((sum + k * k / 2) / (k * k));
      }
  return out;
}

// A stream's fields as ffprobe gives them, one list per field name.
std::map<std::string, std::vector<std::string>> Probe(const fs::path& video) {
  const Result probe = RunCommand("ffprobe -v error -show_entries stream=codec_type,codec_name,duration,nb_frames "
                                  "-of default=noprint_wrappers=1 " + Quoted(video));
  std::map<std::string, std::vector<std::string>> values;
  std::istringstream fields(probe.output);
  for (std::string entry; std::getline(fields, entry);)
    if (const size_t equals = entry.find('='); equals != std::string::npos)
      values[entry.substr(0, equals)].push_back(entry.substr(equals + 1));
  return values;
}

// Seconds of each stream, by decoding them to their end (Matroska keeps no stream durations).
double DecodedSeconds(const fs::path& video, const char* stream) {
  const Result run = RunCommand("ffprobe -v error -select_streams " + std::string(stream) +
                                " -show_entries packet=pts_time,duration_time -of csv=p=0 " + Quoted(video));
  double end = 0;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    end = std::max(end, std::stod(line.substr(0, comma)) + std::stod(line.substr(comma + 1)));
  }
  return end;
}

TEST(CaptureArchival, SupersampledFramesAreAPlainCaptureAtKTimesTheSizeAveragedDown) {
  TempDir dir;
  const int width = 40, height = 30;
  for (int k : {2, 3}) {
    const fs::path small = dir.path() / ("ss" + std::to_string(k)), large = dir.path() / ("plain" + std::to_string(k));
    const fs::path aliased = dir.path() / "aliased";
    const std::string range = " --fps 10 --from 1.5 --to 1.7 --out ";
    ASSERT_EQ(RunCommand(Capture("--size 40x30 --supersample " + std::to_string(k) + range + Quoted(small))).status, 0);
    ASSERT_EQ(RunCommand(Capture("--size " + std::to_string(width * k) + "x" + std::to_string(height * k) + range +
                                 Quoted(large))).status, 0);
    ASSERT_EQ(RunCommand(Capture("--size 40x30" + range + Quoted(aliased))).status, 0);
    int differFromAliased = 0;
    for (int64_t frame = 15; frame <= 17; ++frame) {
      std::vector<uint8_t> supersampled, plain, unfiltered;
      ASSERT_TRUE(ReadKeptFrame(FrameFile(small, frame), width, height, &supersampled)) << frame;
      ASSERT_TRUE(ReadKeptFrame(FrameFile(large, frame), width * k, height * k, &plain)) << frame;
      ASSERT_TRUE(ReadKeptFrame(FrameFile(aliased, frame), width, height, &unfiltered)) << frame;
      EXPECT_EQ(supersampled, Reduced(plain, width, height, k)) << "frame " << frame << " at K = " << k;
      differFromAliased += supersampled != unfiltered;
    }
    EXPECT_GT(differFromAliased, 0) << "the edges should be smoother than without supersampling";
  }
  // One frame alone, too.
  const fs::path one = dir.path() / "one.png", big = dir.path() / "big.png";
  ASSERT_EQ(RunCommand(Capture("--size 40x30 --supersample 2 --segment scene2 --time 3 --png " + Quoted(one))).status, 0);
  ASSERT_EQ(RunCommand(Capture("--size 80x60 --segment scene2 --time 3 --png " + Quoted(big))).status, 0);
  std::vector<uint8_t> supersampled, plain;
  ASSERT_TRUE(ReadKeptFrame(one.string(), width, height, &supersampled));
  ASSERT_TRUE(ReadKeptFrame(big.string(), 80, 60, &plain));
  EXPECT_EQ(supersampled, Reduced(plain, width, height, 2));
}

// FFV1 in Matroska, made in one process and in three: ffmpeg decodes it to exactly the frames the
// manifest lists, and its FLAC to exactly the sound.
TEST(CaptureArchival, ALosslessVideoDecodesToExactlyTheManifestsFramesAndSound) {
  TempDir dir;
  const int width = 48, height = 36;
  for (const char* jobs : {"1", "3"}) {
    const fs::path video = dir.path() / (std::string("master") + jobs + ".mkv"), manifestPath = dir.path() / "m.txt";
    const Result run = RunCommand(Capture("--size 48x36 --fps 15 --from 0.4 --to 1.6 --codec ffv1 --jobs " +
                                          std::string(jobs) + " --video " + Quoted(video) + " --manifest " +
                                          Quoted(manifestPath)));
    ASSERT_EQ(run.status, 0) << run.output;
    const Manifest manifest = ReadManifestOrFail(manifestPath);
    ASSERT_EQ(manifest.frames.size(), 19u);
    // Decoded into files, so that what ffmpeg says stays out of the bytes and in the message.
    const fs::path rgbPath = dir.path() / "frames.rgb", soundPath = dir.path() / "sound.raw";
    const Result decoded = RunCommand("ffmpeg -v error -y -i " + Quoted(video) + " -f rawvideo -pix_fmt rgb24 " +
                                      Quoted(rgbPath) + " -f s16le " + Quoted(soundPath));
    ASSERT_EQ(decoded.status, 0) << decoded.output;
    std::vector<uint8_t> rgb, sound;
    ASSERT_TRUE(ReadWholeFile(rgbPath, &rgb) && ReadWholeFile(soundPath, &sound));
    const size_t frameBytes = static_cast<size_t>(width) * height * 3;
    ASSERT_EQ(rgb.size(), manifest.frames.size() * frameBytes) << jobs << " jobs; ffmpeg said: " << decoded.output;
    for (size_t i = 0; i < manifest.frames.size(); ++i)
      EXPECT_EQ(HashBytes(rgb.data() + i * frameBytes, frameBytes), manifest.frames[i].hash) << "frame " << i;
    EXPECT_EQ(static_cast<int64_t>(sound.size()), 4 * manifest.audioSamples) << jobs << " jobs";
    EXPECT_EQ(HashBytes(sound.data(), sound.size()), manifest.audioHash) << jobs << " jobs";
    EXPECT_EQ(Probe(video)["codec_name"], (std::vector<std::string>{"ffv1", "flac"}));
  }
}

// The containers and their sound: AAC in .mp4, FLAC in .mkv, PCM in .mov, with each codec.
TEST(CaptureArchival, EachCodecInItsContainerWithTheSoundThatFits) {
  TempDir dir;
  struct Case {
    const char* codec;
    const char* file;
    std::vector<std::string> streams;
  } cases[] = {
      {"h264", "a.mp4", {"h264", "aac"}},
      {"h265", "b.mkv", {"hevc", "flac"}},
      {"av1", "c.mp4", {"av1", "aac"}},
      {"prores", "d.mov", {"prores", "pcm_s16le"}},
  };
  for (const Case& c : cases) {
    const fs::path video = dir.path() / c.file;
    const Result run =
        RunCommand(Capture(std::string("--size 64x64 --to 0.5 --codec ") + c.codec + " --video " + Quoted(video)));
    ASSERT_EQ(run.status, 0) << c.codec << ": " << run.output;
    EXPECT_EQ(run.output, "") << c.codec;
    EXPECT_EQ(Probe(video)["codec_name"], c.streams) << c.codec;
    EXPECT_FALSE(fs::exists(video.string() + ".part"));
  }
}

// Three processes, each rendering a chunk, joined: the manifest, the frame files and the sound
// are the one-process capture's, and the video's two streams last as long as each other.
TEST(CaptureArchival, AParallelCaptureJoinsIntoWhatOneProcessMakes) {
  TempDir dir;
  const std::string range = "--size 64x48 --fps 20 --from 2 --to 4.5 ";
  const fs::path one = dir.path() / "one", three = dir.path() / "three";
  ASSERT_EQ(RunCommand(Capture(range + "--out " + Quoted(one) + " --video " + Quoted(one / "v.mp4"))).status, 0);
  const Result run = RunCommand(Capture(range + "--jobs 3 --out " + Quoted(three) + " --video " + Quoted(three / "v.mp4")));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "") << "quiet when not on a terminal";
  EXPECT_EQ(ReadAll(three / "manifest.txt"), ReadAll(one / "manifest.txt"));
  EXPECT_EQ(ReadAll(three / "music.wav"), ReadAll(one / "music.wav"));
  const Manifest manifest = ReadManifestOrFail(three / "manifest.txt");
  ASSERT_EQ(manifest.frames.size(), 51u);
  for (const ManifestFrame& f : manifest.frames) EXPECT_EQ(ReadAll(FrameFile(three, f.index)), ReadAll(FrameFile(one, f.index)));
  EXPECT_FALSE(fs::exists(three / "v.mp4.parts")) << "the chunks go once joined";

  auto values = Probe(three / "v.mp4");
  EXPECT_EQ(values["codec_name"], (std::vector<std::string>{"h264", "aac"}));
  EXPECT_EQ(values["nb_frames"].at(0), "51");
  const double frame = 1 / 20.0, seconds = 51 * frame;
  ASSERT_EQ(values["duration"].size(), 2u);
  for (const std::string& d : values["duration"]) EXPECT_NEAR(std::stod(d), seconds, frame) << "video, then sound";
  EXPECT_NEAR(std::stod(values["duration"][0]), std::stod(values["duration"][1]), frame);

  // A manifest alone lists no sound, in one process or in several.
  ASSERT_EQ(RunCommand(Capture(range + "--manifest " + Quoted(dir.path() / "m1.txt"))).status, 0);
  ASSERT_EQ(RunCommand(Capture(range + "--jobs 2 --manifest " + Quoted(dir.path() / "m2.txt"))).status, 0);
  EXPECT_EQ(ReadAll(dir.path() / "m2.txt"), ReadAll(dir.path() / "m1.txt"));

  // Matroska too (its durations read by decoding).
  const fs::path mkv = dir.path() / "v.mkv";
  ASSERT_EQ(RunCommand(Capture(range + "--jobs 2 --codec h265 --video " + Quoted(mkv))).status, 0);
  EXPECT_NEAR(DecodedSeconds(mkv, "v:0"), seconds, frame);
  EXPECT_NEAR(DecodedSeconds(mkv, "a:0"), seconds, frame);
}

// The sizes of a video's packets, in order: what ffmpeg's concat copies unchanged.
std::vector<std::string> PacketSizes(const fs::path& video) {
  std::vector<std::string> sizes;
  std::istringstream lines(
      RunCommand("ffprobe -v error -select_streams v:0 -show_entries packet=size -of csv=p=0 " + Quoted(video)).output);
  for (std::string line; std::getline(lines, line);) sizes.push_back(line);
  return sizes;
}

// A parallel capture stopped after some chunks goes on from them: a finished chunk is joined as
// it is, not made again, and the result is the uninterrupted capture's.
TEST(CaptureArchival, AParallelCaptureGoesOnFromTheChunksItFinished) {
  TempDir dir;
  const std::string range = "--size 32x24 --fps 10 --from 1 --to 3 ";
  const fs::path video = dir.path() / "v.mp4", parts = dir.path() / "v.mp4.parts";
  const Result plan = RunCommand(Capture(range + "--plan 2"));
  ASSERT_EQ(plan.status, 0) << plan.output;
  std::istringstream lines(plan.output);
  std::string name, from, to;
  ASSERT_TRUE(static_cast<bool>(lines >> name >> from >> to)) << plan.output;
  EXPECT_EQ(name, "chunk-00000010-00000019");
  // The first chunk as a stopped run leaves it, finished, beside its settings; made at another
  // quality than the settings say, so that its packets show whether it was made again.
  fs::create_directories(parts);
  std::ofstream(parts / "settings.txt") << "size 32x24\nfps 10\nsupersample 1\nvideo .mp4\ncodec h264\ncrf -1\npreset \n";
  const fs::path kept = parts / (name + ".mp4");
  const std::string files = " --manifest " + Quoted(parts / (name + ".txt")) + " --wav " + Quoted(parts / (name + ".wav")) +
                            " --video " + Quoted(kept);
  ASSERT_EQ(RunCommand(Capture("--size 32x24 --fps 10 --crf 45 --from " + from + " --to " + to + " --chunk" + files)).status, 0);
  const std::vector<std::string> keptPackets = PacketSizes(kept);
  ASSERT_EQ(keptPackets.size(), 10u);

  const Result run = RunCommand(Capture(range + "--jobs 2 --video " + Quoted(video) + " --manifest " + Quoted(dir.path() / "p.txt")));
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(RunCommand(Capture(range + "--video " + Quoted(dir.path() / "one.mp4") + " --manifest " +
                               Quoted(dir.path() / "one.txt"))).status, 0);
  EXPECT_EQ(ReadAll(dir.path() / "p.txt"), ReadAll(dir.path() / "one.txt"));
  // The kept chunk's packets, as they were (the first one carries the stream's parameters as
  // each container stores them, so it is left out).
  const std::vector<std::string> joined = PacketSizes(video);
  ASSERT_EQ(joined.size(), 21u);
  EXPECT_EQ(std::vector<std::string>(joined.begin() + 1, joined.begin() + 10),
            std::vector<std::string>(keptPackets.begin() + 1, keptPackets.end()));
  EXPECT_FALSE(fs::exists(parts));
}

// A stopped capture says where it stopped and exits 128 + the signal; the video so far keeps a
// name that says it is not whole, and the folder's manifest stays the header of an unfinished one.
TEST(CaptureArchival, AStoppedCaptureSaysWhereAndLeavesNothingThatPassesForWhole) {
  TempDir dir;
  const fs::path video = dir.path() / "v.mp4", out = dir.path() / "out";
  // One SIGTERM, as a service manager sends it, once the capture has written a few frames
  // (however slow the machine).
  const std::string started = Quoted(FrameFile(out, 5));
  const Result run = RunCommand("(" + Capture("--size 160x120 --video " + Quoted(video) + " --out " + Quoted(out)) +
                                " & pid=$!; for i in $(seq 600); do [ -e " + started +
                                " ] && break; sleep 0.1; done; kill -TERM $pid; wait $pid)");
  EXPECT_EQ(run.status, 128 + 15) << run.output;
  EXPECT_NE(run.output.find("Terminated: stopped at show second"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the video so far is " + video.string() + ".part"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(video));
  EXPECT_TRUE(fs::exists(video.string() + ".part"));
  EXPECT_FALSE(ReadManifestOrFail(out / "manifest.txt").complete);
}

// Bad arguments: exit 2 before any work, nothing made (not even the unpack folder).
TEST(CaptureArchival, WhatCannotWorkIsRefusedWithExitTwo) {
  TempDir dir;
  const fs::path tmp = dir.path() / "tmp", out = dir.path() / "out";
  fs::create_directories(tmp);
  struct Case {
    std::string options;
    const char* says;
  } cases[] = {
      {"", "nothing to write: add --video FILE, --out DIR"},
      {"--stats --size 64x48", "nothing to write"},
      {"--from nan --out " + Quoted(out), "bad --from nan"},
      {"--to inf --out " + Quoted(out), "bad --to inf"},
      {"--segment scene1 --time -nan --png " + Quoted(dir.path() / "f.png"), "bad --time"},
      {"--fps 1/1000000 --out " + Quoted(out), "at least one frame a minute"},
      {"--fps 1/1000000 --wav " + Quoted(dir.path() / "m.wav"), "at least one frame a minute"},
      {"--supersample 5 --out " + Quoted(out), "--supersample takes 2, 3 or 4"},
      {"--size 4096x2048 --supersample 3 --out " + Quoted(out), "at most 8192 pixels a side"},
      {"--codec vp9 --video " + Quoted(dir.path() / "v.mp4"), "--codec takes h264"},
      {"--video " + Quoted(dir.path() / "v.avi"), "writes .mp4, .mkv or .mov"},
      {"--codec ffv1 --video " + Quoted(dir.path() / "v.mp4"), "written in .mkv"},
      {"--codec prores --video " + Quoted(dir.path() / "v.mkv"), "written in .mov"},
      {"--codec ffv1 --crf 10 --video " + Quoted(dir.path() / "v.mkv"), "--crf and --preset are for"},
      {"--codec h264 --preset quick --video " + Quoted(dir.path() / "v.mp4"), "--preset for h264"},
      {"--codec av1 --crf 64 --video " + Quoted(dir.path() / "v.mp4"), "bad --crf"},
      {"--jobs 0 --out " + Quoted(out), "--jobs takes 1 to 64"},
      {"--jobs 2 --log " + Quoted(dir.path() / "log") + " --out " + Quoted(out), "--jobs does not go with"},
      {"--jobs 2 --stats --out " + Quoted(out), "--jobs does not go with"},
  };
  for (const Case& c : cases) {
    const Result run = RunCommand("env TMPDIR=" + tmp.string() + " " + Capture(c.options));
    EXPECT_EQ(run.status, 2) << c.options << ": " << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << c.options << ": " << run.output;
    EXPECT_TRUE(fs::is_empty(tmp)) << c.options << " left an unpack folder";
  }
  EXPECT_FALSE(fs::exists(out));
  EXPECT_FALSE(fs::exists(dir.path() / "v.mp4"));
}

// A shorter range into a folder that holds a longer capture is refused, naming the frames it
// would leave unlisted, and the folder stays as it was.
TEST(CaptureArchival, AShorterRangeIntoALongerCapturesFolderIsRefused) {
  TempDir dir;
  const fs::path out = dir.path() / "out";
  ASSERT_EQ(RunCommand(Capture("--size 32x24 --fps 10 --to 1 --out " + Quoted(out))).status, 0);
  const std::string manifest = ReadAll(out / "manifest.txt");
  const Result run = RunCommand(Capture("--size 32x24 --fps 10 --to 0.5 --out " + Quoted(out)));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("holds 5 frame files outside this capture's range (frame_000006.png … frame_000010.png)"),
            std::string::npos) << run.output;
  EXPECT_EQ(ReadAll(out / "manifest.txt"), manifest);
  EXPECT_TRUE(fs::exists(FrameFile(out, 10)));
  // The same range again, or a longer one, goes on as before.
  EXPECT_EQ(RunCommand(Capture("--size 32x24 --fps 10 --to 1 --out " + Quoted(out))).status, 0);
}

// --wav alone writes the range's sound.
TEST(CaptureArchival, AWavAloneHoldsTheRangesSound) {
  TempDir dir;
  const fs::path wav = dir.path() / "m.wav";
  ASSERT_EQ(RunCommand(Capture("--size 32x24 --from 1 --to 2 --wav " + Quoted(wav))).status, 0);
  EXPECT_EQ(fs::file_size(wav), 44u + 4u * 44100u + 4u * 1470u) << "31 frames of 1470 samples";
}

// --help lists every option with its default, the segment names and three examples.
TEST(CaptureArchival, TheHelpListsEveryOptionItsDefaultTheSegmentsAndExamples) {
  const Result help = RunCommand(std::string(THARNOVELLE_BIN_DIR) + "/tharnovelle-capture --help");
  ASSERT_EQ(help.status, 0);
  for (const char* text :
       {"--data DIR", "(default: . when it holds the show's data", "--size WxH", "(default: 800x600)", "--fps RATE", "(default: 30)", "--from S",
        "--to S", "--supersample K", "--out DIR", "--video FILE", "--wav FILE", "--manifest FILE", "--log FILE",
        "--codec C", "--crf N", "--preset P", "--jobs N", "--stats", "--no-speed-switches", "--segment NAME", "--time T", "--png FILE",
        "--lead S", "--compare A B", "--plan N", "--chunk", "--join DIR", "--progress-fd N", "scene1", "scene9",
        "montage9", "montage1", "fade", "end", "--size 1920x1080 --fps 60", "--codec ffv1", "--png scene4.png"})
    EXPECT_NE(help.output.find(text), std::string::npos) << text;
}

}  // namespace

namespace {

// On a terminal a parallel capture draws one progress line for all its chunks.
TEST(CaptureArchival, AParallelCaptureShowsOneProgressLineOnATerminal) {
  TempDir dir;
  const Result run = RunCommand("script -qec \"" + Capture("--size 32x24 --to 1 --jobs 2 --manifest " +
                                                           Quoted(dir.path() / "m.txt")) + "\" /dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("captured 31 frames, 1.0 s of show played in"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("captured 15 frames"), std::string::npos) << "one line, not one a chunk: " << run.output;
}

}  // namespace
