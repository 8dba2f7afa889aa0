// The MP4's encoder: ffmpeg's arguments, and what is checked before any work.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/capture/show_length.h"
#include "tools/capture/video_encoder.h"

namespace fs = std::filesystem;

namespace {

// Returns the argument following the given match of an option, counted from 0. The count goes down
// only on a match, because && skips it otherwise: with 2, two matches are passed over and the
// third gives the value. The loop ends before the last argument, which has nothing after it. An
// option not found gives an empty string, which fails the comparisons below.
std::string ValueAfter(const std::vector<std::string>& args, const std::string& option, int occurrence = 0) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == option && occurrence-- == 0) return args[i + 1];
  return "";
}

TEST(CaptureVideo, FfmpegGetsTheFormatTheRateAndTheQualityAsked) {
  // The 3 and 4 are the descriptors ffmpeg reads from: the first input becomes pipe:3 and the
  // second pipe:4.
  const std::vector<std::string> args = FfmpegArguments({"/tmp/show.mp4", 800, 600, {60000, 1001}}, 3, 4);
  EXPECT_EQ(args.front(), "ffmpeg");
  EXPECT_EQ(ValueAfter(args, "-video_size"), "800x600");
  // The rate is handed over as a fraction, so 60000/1001 is not rounded to a decimal on the way.
  EXPECT_EQ(ValueAfter(args, "-framerate"), "60000/1001");
  EXPECT_EQ(ValueAfter(args, "-pixel_format"), "rgb24");
  EXPECT_EQ(ValueAfter(args, "-i", 0), "pipe:3");
  EXPECT_EQ(ValueAfter(args, "-i", 1), "pipe:4");
  EXPECT_EQ(ValueAfter(args, "-sample_rate"), "44100");
  EXPECT_EQ(ValueAfter(args, "-c:v"), "libx264");
  EXPECT_EQ(ValueAfter(args, "-crf"), "18");
  EXPECT_EQ(ValueAfter(args, "-pix_fmt"), "yuv420p");
  EXPECT_EQ(ValueAfter(args, "-c:a"), "aac");
  EXPECT_EQ(ValueAfter(args, "-b:a"), "192k");
  // Options of ffmpeg apply to the file named after them, so -f can occur several times; the third
  // one sets the MP4 container.
  EXPECT_EQ(ValueAfter(args, "-f", 2), "mp4");
}

// The output name is one argument whatever it holds, and ffmpeg can take it for neither an
// option nor a protocol.
TEST(CaptureVideo, TheOutputIsOneArgumentThatIsAlwaysAFile) {
  // The names hold a space, a leading dash, a semicolon and a protocol prefix. Each must arrive
  // whole behind "file:", with no quoting added.
  for (const std::string path : {"/tmp/a b.mp4", "/tmp/-y.mp4", "/tmp/x; rm -rf ~.mp4", "/tmp/http:evil.mp4"}) {
    const std::vector<std::string> args = FfmpegArguments({path, 64, 48, {30, 1}}, 3, 4);
    EXPECT_EQ(args.back(), "file:" + path);
    EXPECT_EQ(std::count(args.begin(), args.end(), "file:" + path), 1);
  }
}

// GoogleTest builds a new fixture for each test, so every test has its own folder and finds no
// files from another.
class CaptureVideoChecks : public ::testing::Test {
 protected:
  TempDir dir;
  // Folds the result and its message into one string: empty when the output is accepted, else the
  // reason. The default size is even both ways, so a test about paths is not refused for its size.
  std::string Check(const std::string& path, int width = 64, int height = 48) {
    std::string error;
    return CheckVideoOutput({path, width, height, {30, 1}}, &error) ? "" : error;
  }
};

TEST_F(CaptureVideoChecks, AWritableFileNeedsNothingMoreAndIsLeftAsItWas) {
  // Acceptance also depends on ffmpeg being found through PATH, so this test needs it installed.
  const fs::path fresh = dir.path() / "show.mp4";
  EXPECT_EQ(Check(fresh.string()), "");
  EXPECT_FALSE(fs::exists(fresh)) << "the check leaves no empty file behind";
  const fs::path old = dir.path() / "old.mp4";
  // The unnamed stream closes at the end of the statement, so the 13 bytes are on disk before the
  // check looks at the file.
  std::ofstream(old) << "earlier video";
  EXPECT_EQ(Check(old.string()), "");
  EXPECT_EQ(fs::file_size(old), 13u);
}

TEST_F(CaptureVideoChecks, UnwritableOutputsAndOddSizesAreRefusedClearly) {
  EXPECT_NE(Check((dir.path() / "missing" / "show.mp4").string()).find("cannot write"), std::string::npos);
  EXPECT_NE(Check(dir.path().string()).find("it is a folder"), std::string::npos);
  // One odd side at a time, so width and height are each shown to be checked.
  EXPECT_NE(Check((dir.path() / "show.mp4").string(), 63, 48).find("even width and height"), std::string::npos);
  EXPECT_NE(Check((dir.path() / "show.mp4").string(), 64, 47).find("even width and height"), std::string::npos);
  std::string error;
  // The limit itself passes: 240 frames a second is accepted and 241 is refused.
  EXPECT_TRUE(CheckVideoOutput({(dir.path() / "show.mp4").string(), 64, 48, {240, 1}}, &error)) << error;
  EXPECT_FALSE(CheckVideoOutput({(dir.path() / "show.mp4").string(), 64, 48, {241, 1}}, &error));
  EXPECT_NE(error.find("up to 240 frames a second, not 241"), std::string::npos) << error;
  if (geteuid() != 0) {  // root writes anywhere
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // The owner may list and enter this folder but not create files in it.
    chmod(locked.c_str(), 0500);
    EXPECT_NE(Check((locked / "show.mp4").string()).find("Permission denied"), std::string::npos);
  }
}

TEST_F(CaptureVideoChecks, AMachineWithoutFfmpegIsToldSo) {
  // Copied into a string, because the pointer from getenv need not survive the setenv that
  // follows.
  const std::string saved = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", dir.path().c_str(), 1);  // a folder without ffmpeg
  const std::string error = Check((dir.path() / "show.mp4").string());
  // The environment belongs to the whole process, so PATH is put back before anything is judged
  // and later tests find ffmpeg again.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_NE(error.find("needs ffmpeg"), std::string::npos) << error;
}

// A segment shows frames while its time is below its length, and the first frame that reaches it.
TEST(CaptureShowLength, SegmentsLastTheirLengthRoundedUpToAFramePlusOne) {
  // The count is seconds × rate rounded up, plus one. For 27.375 s at 30 that is 821.25, so frames
  // 0 to 821 lie below the length and frame 822 is the first to reach it: 823 frames. A length of
  // zero still shows one frame.
  struct Case {
    double seconds;
    FrameRate rate;
    int64_t frames;
  } cases[] = {
      {36.5, {30, 1}, 1096},          // 1095 frames reach it exactly
      {27.375, {30, 1}, 823},         // 821.25
      {5.625 / 4, {30, 1}, 44},       // 42.1875
      {36.5, {60000, 1001}, 2189},    // 2187.81…
      {1.0, {10, 1}, 11},
      {0.0, {30, 1}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SegmentFrames(c.seconds, c.rate), c.frames) << c.seconds << " s at " << FormatFrameRate(c.rate);
}

}  // namespace
