// The capture clock's exact rates: what --fps accepts, frame times that stay what they were for
// whole rates, and the sound samples each range of frames holds.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/capture/frame_rate.h"

namespace {

TEST(CaptureFrameRate, ReadsWholeDecimalAndFractionalRatesInLowestTerms) {
  struct Case {
    const char* text;
    int64_t num, den;
  } cases[] = {{"30", 30, 1},           {"30.000", 30, 1},       {"29.97", 2997, 100},
               {"23.976", 2997, 125},   {"60000/1001", 60000, 1001}, {"30000/1001", 30000, 1001},
               {"120/4", 30, 1},        {"0.5", 1, 2},           {"100000", 100000, 1}};
  for (const Case& c : cases) {
    FrameRate rate{0, 0};
    ASSERT_TRUE(ParseFrameRate(c.text, &rate)) << c.text;
    EXPECT_EQ(rate, (FrameRate{c.num, c.den})) << c.text;
    FrameRate again{0, 0};
    ASSERT_TRUE(ParseFrameRate(FormatFrameRate(rate), &again)) << c.text;
    EXPECT_EQ(again, rate) << c.text;
  }
}

TEST(CaptureFrameRate, RefusesWhatIsNotARate) {
  for (const char* text : {"", "0", "0.0", "0/5", "-30", "+30", " 30", "30 ", "30fps", "1e3", "30/0", "/1001",
                           "60000/", "29.", ".5", "1.2345678", "100001", "2000000/1", "1/2000000", "30/1/1",
                           "3.0/1", "99999999999999999999"}) {
    FrameRate rate;
    EXPECT_FALSE(ParseFrameRate(text, &rate)) << '"' << text << '"';
    EXPECT_EQ(rate, FrameRate{}) << "left unchanged on " << text;
  }
}

// A whole rate gives every frame time exactly as the clock did when it divided by an integer,
// so the frames of integer-rate captures stay what they were.
TEST(CaptureFrameRate, WholeRatesGiveTheSameFrameTimesAsDividingByTheRate) {
  for (int fps : {10, 24, 25, 30, 60, 75}) {
    const FrameRate rate{fps, 1};
    for (int64_t k = 0; k < 30000; ++k) ASSERT_EQ(rate.Seconds(k), static_cast<double>(k) / fps) << fps << " " << k;
  }
}

// Fractional rates: frame k's time is the exact fraction rounded once, never a sum of steps.
TEST(CaptureFrameRate, FractionalFrameTimesAreTheExactFractionRoundedOnce) {
  const FrameRate rate{60000, 1001};
  EXPECT_EQ(rate.Seconds(60000), 1001.0);
  EXPECT_EQ(rate.Seconds(11000), 11011.0 / 60.0);
  EXPECT_EQ(rate.Seconds(1), 1001.0 / 60000.0);
  const FrameRate ntsc{2997, 100};
  EXPECT_EQ(ntsc.Seconds(2997), 100.0);
}

TEST(CaptureFrameRate, SampleCountsAreExactAtWholeAndFractionalRates) {
  struct Case {
    FrameRate rate;
    int64_t frames;
    int64_t samples;  // from frame 0
  } cases[] = {
      {{30, 1}, 1, 1470},          {{30, 1}, 11213, 11213 * 1470},   {{25, 1}, 3, 5292},
      {{24, 1}, 1, 1837},          {{24, 1}, 2, 3675},                // 1837.5 a frame
      {{60000, 1001}, 1, 735},     {{60000, 1001}, 11000, 8093085},  // 735.735 a frame
      {{60000, 1001}, 60000, 44144100},                                // 1001 s
      {{2997, 100}, 2997, 4410000},                                    // 29.97: 100 s
      {{2997, 100}, 1, 1471},      {{1, 2}, 1, 88200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.rate.SampleAt(c.frames), c.samples) << FormatFrameRate(c.rate) << " " << c.frames;
}

// Any range [a, b), also one that starts mid-show, holds frames × 44100 / fps samples rounded at
// both ends, so consecutive ranges join exactly and no range is off by a whole sample.
TEST(CaptureFrameRate, RangesHoldTheirShareOfSamplesAndJoinWithoutGaps) {
  for (const FrameRate rate : {FrameRate{30, 1}, FrameRate{60000, 1001}, FrameRate{2997, 100}, FrameRate{24, 1}}) {
    const double perFrame = 44100.0 * static_cast<double>(rate.den) / static_cast<double>(rate.num);
    for (int64_t a : {0, 1, 7, 6578, 11000}) {
      for (int64_t frames : {1, 2, 3, 29, 100, 1001}) {
        const int64_t b = a + frames;
        const int64_t count = rate.SampleAt(b) - rate.SampleAt(a);
        EXPECT_LT(std::abs(static_cast<double>(count) - static_cast<double>(frames) * perFrame), 1.0)
            << FormatFrameRate(rate) << " [" << a << ", " << b << ")";
        int64_t sum = 0;
        for (int64_t k = a; k < b; ++k) sum += rate.SampleAt(k + 1) - rate.SampleAt(k);
        EXPECT_EQ(sum, count);
      }
    }
  }
}

TEST(CaptureFrameRate, LastFrameAtOrBeforeATime) {
  const FrameRate thirty{30, 1}, ntsc{60000, 1001};
  EXPECT_EQ(thirty.LastFrameAtOrBefore(-0.1), -1);
  EXPECT_EQ(thirty.LastFrameAtOrBefore(0), 0);
  EXPECT_EQ(thirty.LastFrameAtOrBefore(1.0), 30);
  EXPECT_EQ(thirty.LastFrameAtOrBefore(std::nextafter(1.0, 0.0)), 29);
  EXPECT_EQ(thirty.LastFrameAtOrBefore(219.0), 6570);
  EXPECT_EQ(ntsc.LastFrameAtOrBefore(1001.0), 60000);
  EXPECT_EQ(ntsc.LastFrameAtOrBefore(ntsc.Seconds(12345)), 12345);
  EXPECT_EQ(ntsc.LastFrameAtOrBefore(std::nextafter(ntsc.Seconds(12345), 0.0)), 12344);
}

}  // namespace
