// The capture's files: frame files a later capture may keep, and the WAV.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tools/capture/frame_files.h"
#include "tools/capture/wav_file.h"
#include "tools/common/png_file.h"
#include "tools/common/whole_file.h"

namespace fs = std::filesystem;

namespace {

// Writes frame files and a WAV into a fresh TempDir per test, then checks what can be read back.
// The frame tests store a computed picture with WriteFrameFile and ask ReadKeptFrame for it at a
// stated size. The WAV tests take a WavWriter through Open, Append and Close, or drop it halfway,
// and check the header fields in the finished bytes.
std::vector<uint8_t> Pattern(int width, int height, int channels) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
  // The i / 13 term keeps the bytes from repeating every 256: byte 0 is 0, but byte 256 is 1811
  // mod 256 = 19.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
  return pixels;
}

// Lowest byte first; s must reach at + 3. The top byte is widened to unsigned before its shift,
// because as an int a value from 128 up would run into the sign bit.
uint32_t Read32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

TEST(CaptureFrameFiles, NamesCountShowFramesWithSixDigits) {
  EXPECT_EQ(FramePath("/x", 0), "/x/frame_000000.png");
  EXPECT_EQ(FramePath("/x", 6578), "/x/frame_006578.png");
  EXPECT_EQ(FramePath("/x", 1234567), "/x/frame_1234567.png");
}

TEST(CaptureFrameFiles, AWholeFrameOfTheRightSizeIsKeptWithItsPixels) {
  TempDir dir;
  const std::vector<uint8_t> rgb = Pattern(40, 30, 3);
  const std::string path = FramePath(dir.path().string(), 5);
  ASSERT_TRUE(WriteFrameFile(path, rgb.data(), 40, 30));
  EXPECT_FALSE(fs::exists(path + ".part"));
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadKeptFrame(path, 40, 30, &back));
  EXPECT_EQ(back, rgb);
}

TEST(CaptureFrameFiles, MissingOtherOrDamagedFramesAreNotKept) {
  TempDir dir;
  const fs::path folder = dir.path();
  const std::vector<uint8_t> rgb = Pattern(40, 30, 3), rgba = Pattern(40, 30, 4);
  ASSERT_TRUE(WriteFrameFile((folder / "good.png").string(), rgb.data(), 40, 30));
  const std::string good = WholeFileText(folder / "good.png");
  ASSERT_TRUE(WriteFrameFile((folder / "wider.png").string(), Pattern(42, 30, 3).data(), 42, 30));
  ASSERT_TRUE(WritePngFile((folder / "rgba.png").string(), rgba.data(), 40, 30, 4, false));
  // A PNG ends in a 12-byte IEND chunk, so losing 20 bytes also takes 8 from the chunk before it.
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(folder / "cut.png", std::ios::binary) << good.substr(0, good.size() - 20);
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x55;  // inside the compressed pixels: the CRC no longer matches
  std::ofstream(folder / "flipped.png", std::ios::binary) << flipped;
  std::ofstream(folder / "empty.png", std::ios::binary) << "";

  for (const char* name : {"missing.png", "wider.png", "rgba.png", "cut.png", "flipped.png", "empty.png"}) {
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(ReadKeptFrame((folder / name).string(), 40, 30, &pixels)) << name;
  }
  // The same call accepts the undamaged file, so the refusals above come from the differences.
  std::vector<uint8_t> pixels;
  EXPECT_TRUE(ReadKeptFrame((folder / "good.png").string(), 40, 30, &pixels));
}

TEST(CaptureWav, HeaderSaysWhatFollowsAndTheFileAppearsOnlyWhenClosed) {
  TempDir dir;
  const fs::path path = dir.path() / "music.wav";
  WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.Open(path.string(), &error)) << error;
  const uint8_t samples[] = {1, 0, 2, 0, 0xff, 0xff, 0x00, 0x80};  // two sample frames
  ASSERT_TRUE(wav.Append(samples, sizeof samples));
  ASSERT_TRUE(wav.Append(samples, 4));
  EXPECT_FALSE(fs::exists(path)) << "a WAV with a header still to be written";
  ASSERT_TRUE(wav.Close(&error)) << error;
  // 8 + 4 bytes at 4 bytes a frame.
  EXPECT_EQ(wav.SampleFrames(), 3);

  const std::string file = WholeFileText(path);
  ASSERT_EQ(file.size(), 44u + 12);
  EXPECT_EQ(file.substr(0, 4), "RIFF");
  // The RIFF size leaves out the 8 bytes up to its own end: 56 - 8 = 48.
  EXPECT_EQ(Read32(file, 4), 36u + 12);
  EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Read32(file, 16), 16u);
  // Two neighbouring 16-bit fields read as one number, the first in the low half.
  EXPECT_EQ(Read32(file, 20), 1u | 2u << 16);           // PCM, stereo
  EXPECT_EQ(Read32(file, 24), 44100u);
  EXPECT_EQ(Read32(file, 28), 176400u);
  EXPECT_EQ(Read32(file, 32), 4u | 16u << 16);          // 4 bytes a frame, 16 bits
  EXPECT_EQ(file.substr(36, 4), "data");
  EXPECT_EQ(Read32(file, 40), 12u);
  EXPECT_EQ(file.substr(44, 8), std::string(reinterpret_cast<const char*>(samples), 8));
  EXPECT_FALSE(fs::exists(path.string() + ".part"));
}

TEST(CaptureWav, AnUnwritablePlaceIsReportedAndAnUnfinishedFileRemoved) {
  TempDir dir;
  WavWriter nowhere;
  std::string error;
  EXPECT_FALSE(nowhere.Open((dir.path() / "no-such-folder" / "music.wav").string(), &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  {
    // Goes out of scope without Close, so its destructor has to clean up before the folder is
    // checked.
    WavWriter abandoned;
    ASSERT_TRUE(abandoned.Open((dir.path() / "music.wav").string(), &error));
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
