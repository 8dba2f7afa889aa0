// A parallel capture's arithmetic: the range split at frame boundaries, the chunks' names, the
// times that select exactly a chunk, the averaging of supersampled blocks, and the video formats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/capture/chunk_plan.h"
#include "tools/capture/supersample.h"
#include "tools/capture/video_format.h"

namespace {

// Ranges include both ends, so {0, 99} is 100 frames. The lengths agree with cuts at i × frames /
// count rounded down: 33, 66 and 100 give 33, 33 and 34, and 21 frames in two give 10 and 11.
TEST(CaptureChunks, TheRangeIsSplitIntoNearlyEqualChunksThatTileItExactly) {
  struct Case {
    FrameRange range;
    int count;
    std::vector<int64_t> lengths;
  } cases[] = {
      {{0, 99}, 3, {33, 33, 34}},
      {{10, 30}, 2, {10, 11}},
      {{5, 6}, 4, {1, 1}},  // no more chunks than frames
      {{7, 7}, 1, {1}},
      {{3, 2}, 4, {}},      // an empty range
  };
  for (const Case& c : cases) {
    const std::vector<Chunk> chunks = SplitRange(c.range, c.count);
    ASSERT_EQ(chunks.size(), c.lengths.size());
    // next is the frame the coming chunk has to start at. Checking it for each chunk and once more
    // after the last rules out gaps, overlaps and a short end.
    int64_t next = c.range.first;
    for (size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_EQ(chunks[i].frames.first, next);
      EXPECT_EQ(chunks[i].frames.Count(), c.lengths[i]);
      next = chunks[i].frames.last + 1;
      Chunk read;
      // A name has to carry the whole range, so reading it back must give the same first and last
      // frame.
      ASSERT_TRUE(ChunkOfName(chunks[i].name, &read)) << chunks[i].name;
      EXPECT_EQ(read.frames.first, chunks[i].frames.first);
      EXPECT_EQ(read.frames.last, chunks[i].frames.last);
    }
    if (!chunks.empty()) {
      EXPECT_EQ(next, c.range.last + 1);
    }
  }
  Chunk chunk;
  // Refused in turn: a first frame after the last, numbers without the eight-digit padding,
  // something left over after the second number, and a name of another form.
  for (const char* name : {"chunk-00000002-00000001", "chunk-1-2", "chunk-00000001-00000002x", "other"})
    EXPECT_FALSE(ChunkOfName(name, &chunk)) << name;
}

// The seconds given to a chunk's capture read back as the very time of its frame, so that its
// --from and --to select the frame itself at every rate.
TEST(CaptureChunks, AChunksTimesReadBackAsItsFramesOwn) {
  // The rates include ones whose frame times have no short decimal form. At 7/3 frames a second,
  // frame 1 is at 3/7 s; cut to 0.428571 it would lie just before the frame, and the lookup would
  // give frame 0. The comparison is therefore exact, without a tolerance.
  for (const FrameRate rate : {FrameRate{30, 1}, FrameRate{60000, 1001}, FrameRate{2997, 100}, FrameRate{7, 3}})
    for (int64_t frame : {0, 1, 999, 23456, 1000001}) {
      const double seconds = std::stod(SecondsArgument(rate, frame));
      EXPECT_EQ(seconds, rate.Seconds(frame)) << FormatFrameRate(rate) << " frame " << frame;
      EXPECT_EQ(rate.LastFrameAtOrBefore(seconds), frame) << FormatFrameRate(rate) << " frame " << frame;
    }
}

TEST(CaptureSupersample, EachBlockBecomesItsMeanRoundedToNearest) {
  // One BGRA block of 2 × 2: 0 + 1 + 1 + 1 = 3 → 0.75 → 1; 1 + 1 + 0 + 0 = 2 → 0.5 → 1 (halves up);
  // 255 × 4 → 255; 0 + 0 + 0 + 1 → 0.25 → 0.
  const std::vector<uint8_t> in = {0, 1, 255, 0, 1, 1, 255, 0,  //
                                   1, 0, 255, 0, 1, 0, 255, 1};
  std::vector<uint8_t> out(4);
  // Width and height are those of the result, here 1 × 1; the input is k times as large each way.
  AverageBlocks(in.data(), 1, 1, 2, 4, out.data());
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 1, 255, 0}));
  // A gradient at every factor and at a channel count without its own fast path.
  for (int k : {2, 3, 4, 5})
    for (int channels : {3, 4}) {
      const int width = 7, height = 3;
      std::vector<uint8_t> big(static_cast<size_t>(width) * k * height * k * channels);
      // 37 is odd, so the values run through all 256 before they repeat, and neighbouring samples
      // differ clearly. A wrong row, column or channel would therefore tend to change the sum.
      for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 37 % 256);
      std::vector<uint8_t> small(static_cast<size_t>(width) * height * channels);
      AverageBlocks(big.data(), width, height, k, channels, small.data());
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          for (int c = 0; c < channels; ++c) {
            int sum = 0;
            // Finds the sample by its row and column in the large image. For k = 2 and x = y = 1,
            // with dy = 1 and dx = 0, that is row 3, column 2; rows are 14 pixels wide, so it is
            // pixel 44, and channel 1 of 3 is byte 133.
            for (int dy = 0; dy < k; ++dy)
              for (int dx = 0; dx < k; ++dx)
                sum += big[((static_cast<size_t>(y) * k + dy) * width * k + x * k + dx) * channels + c];
            // Adding half the divisor first turns integer division into rounding. For k = 3 a sum
            // of 4 gives 8 / 9 = 0 and 5 gives 9 / 9 = 1; for k = 2 the tie at 2 gives 4 / 4 = 1.
            ASSERT_EQ(small[(static_cast<size_t>(y) * width + x) * channels + c], (sum + k * k / 2) / (k * k))
                << "k " << k << " channels " << channels << " at " << x << "," << y;
          }
    }
}

// The extension is read without regard to case, as show.MKV shows. Choosing the container and
// checking the codec are separate steps: each path here names a known container, even where the
// codec is then refused.
TEST(CaptureVideoFormat, TheContainerComesFromTheNameAndTheCodecMustFitIt) {
  struct Case {
    const char* path;
    VideoCodec codec;
    bool fits;
  } cases[] = {
      {"/v/show.mp4", VideoCodec::H264, true},  {"/v/show.MKV", VideoCodec::Ffv1, true},
      {"/v/show.mov", VideoCodec::ProRes, true}, {"/v/show.mp4", VideoCodec::Ffv1, false},
      {"/v/show.mkv", VideoCodec::ProRes, false}, {"/v/show.mov", VideoCodec::Av1, true},
      {"/v/show.mkv", VideoCodec::H265, true},
  };
  for (const Case& c : cases) {
    Container container;
    ASSERT_TRUE(ContainerOfPath(c.path, &container)) << c.path;
    std::string error;
    // -1 and the empty preset leave both settings open, so only the pairing of codec and container
    // decides.
    EXPECT_EQ(CheckVideoFormat({c.codec, -1, ""}, container, &error), c.fits) << c.path << " " << VideoCodecName(c.codec);
  }
  Container container;
  // Only the extension of the last path component counts: a folder called v.mp4 does not help, and
  // neither does a name that merely begins with .mp4.
  for (const char* path : {"/v/show.avi", "/v/show", "/v.mp4/show", "/v/.mp4x"})
    EXPECT_FALSE(ContainerOfPath(path, &container)) << path;
}

TEST(CaptureVideoFormat, EachCodecGetsItsEncoderAndEachContainerItsSound) {
  // Returns the argument after the first match. Stopping one short of the end keeps a[i + 1] in
  // range, and writing it as i + 1 also works for an empty list. A missing option gives an empty
  // string, which fails each comparison below.
  auto valueAfter = [](const std::vector<std::string>& a, const std::string& option) {
    for (size_t i = 0; i + 1 < a.size(); ++i)
      if (a[i] == option) return a[i + 1];
    return std::string();
  };
  // With the quality left at -1 the encoder still gets an explicit value, 18 for H.264.
  EXPECT_EQ(valueAfter(VideoCodecArguments({VideoCodec::H264, -1, ""}, Container::Mp4), "-crf"), "18");
  EXPECT_EQ(valueAfter(VideoCodecArguments({VideoCodec::H264, 23, "slow"}, Container::Mp4), "-preset"), "slow");
  EXPECT_EQ(valueAfter(VideoCodecArguments({VideoCodec::H265, -1, ""}, Container::Mp4), "-c:v"), "libx265");
  EXPECT_EQ(valueAfter(VideoCodecArguments({VideoCodec::Av1, -1, ""}, Container::Mkv), "-c:v"), "libsvtav1");
  EXPECT_EQ(valueAfter(VideoCodecArguments({VideoCodec::Ffv1, -1, ""}, Container::Mkv), "-pix_fmt"), "bgr0");
  EXPECT_EQ(valueAfter(VideoCodecArguments({VideoCodec::ProRes, -1, ""}, Container::Mov), "-c:v"), "prores_ks");
  EXPECT_EQ(valueAfter(AudioCodecArguments(Container::Mp4), "-c:a"), "aac");
  EXPECT_EQ(valueAfter(AudioCodecArguments(Container::Mkv), "-c:a"), "flac");
  EXPECT_EQ(valueAfter(AudioCodecArguments(Container::Mov), "-c:a"), "pcm_s16le");
  std::string error;
  // The bounds belong to the codec: AV1 takes preset 13 but not 14, and quality 63, while H.264
  // already refuses 52. ProRes refuses a quality of 20, although it passes above with -1.
  EXPECT_FALSE(CheckVideoFormat({VideoCodec::Av1, -1, "14"}, Container::Mp4, &error));
  EXPECT_TRUE(CheckVideoFormat({VideoCodec::Av1, 63, "13"}, Container::Mp4, &error)) << error;
  EXPECT_FALSE(CheckVideoFormat({VideoCodec::H264, 52, ""}, Container::Mp4, &error));
  EXPECT_FALSE(CheckVideoFormat({VideoCodec::ProRes, 20, ""}, Container::Mov, &error));
}

}  // namespace
