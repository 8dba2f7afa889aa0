// The capture manifest: written and read back alike, bad text refused with its line, and the
// comparison of two captures naming the first differing frame and its segment.
#include <gtest/gtest.h>

#include <string>

#include "tools/capture/manifest.h"

namespace {

// Five consecutive frames across a segment change, so the tests can tell the show's frame number
// from the segment's own: 13152 is frame 0 of scene7. The tests below start from this value and
// change only the field they are about.
Manifest Sample() {
  Manifest m;
  m.width = 800;
  m.height = 600;
  m.rate = {60000, 1001};
  m.complete = true;
  // 3675 samples, the figure the sound report prints further down.
  m.audioSamples = 5 * 735;
  m.audioHash = 0x0123456789abcdefULL;
  m.frames = {{13150, "scene6", 1640, 0x1111},
              {13151, "scene6", 1641, 0x2222},
              {13152, "scene7", 0, 0xffffffffffffffffULL},
              {13153, "scene7", 1, 0x4444},
              {13154, "scene7", 2, 0x5555}};
  return m;
}

TEST(CaptureManifest, ReadsBackWhatItWrites) {
  const Manifest m = Sample();
  const std::string text = FormatManifest(m);
  // The newline in front ties the match to the start of a line. A record is the show's frame
  // number, the segment, the segment's own frame number and the hash as 16 lower-case hex digits.
  EXPECT_NE(text.find("\nframe 13152 scene7 0 ffffffffffffffff\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nfps 60000/1001\n"), std::string::npos);
  Manifest back;
  std::string error;
  ASSERT_TRUE(ParseManifest(text, &back, &error)) << error;
  EXPECT_EQ(back, m);
}

// The header a capture writes when it starts: what its frames are, not yet complete.
TEST(CaptureManifest, TheHeaderAloneIsAnIncompleteManifest) {
  // Width, height and rate stay set; what is known only once frames and sound exist is emptied.
  Manifest header = Sample();
  header.complete = false;
  header.frames.clear();
  header.audioSamples = 0;
  header.audioHash = 0;
  Manifest back;
  std::string error;
  ASSERT_TRUE(ParseManifest(FormatManifest(header), &back, &error)) << error;
  EXPECT_FALSE(back.complete);
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.rate, (FrameRate{60000, 1001}));
}

TEST(CaptureManifest, RefusesTextThatIsNotAManifestNamingTheLine) {
  const std::string head = "tharnovelle-capture manifest 1\nsize 8x6\nfps 30\n";
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "not a tharnovelle-capture manifest"},
      {"P6\n8 6\n255\n", "line 1: not a tharnovelle-capture manifest"},
      {"tharnovelle-capture manifest 1\nfps 30\n", "size or fps missing"},
      {head + "size 8\n", "line 4: bad size"},
      {head + "size 0x6\n", "line 4: bad size"},
      {head + "fps 30/0\n", "line 4: bad fps"},
      {head + "frames -1\n", "line 4: bad frame count"},
      {head + "frames 1\nframe 0 scene1 0 00000000000000ab\nframe 0 scene1 1 00000000000000ab\n",
       "line 6: frames out of order"},
      {head + "frames 2\nframe 0 scene1 0 00000000000000ab\n", "the frame count does not match"},
      {head + "frames 1\nframe 0 scene1 0 ab\n", "line 5: bad frame record"},
      {head + "frames 1\nframe 0 scene1 0 zz000000000000ab\n", "line 5: bad frame record"},
      {head + "frames 1\nframe 0  0 00000000000000ab\n", "line 5: bad frame record"},
      {head + "frames 1\nframe 0 scene1 00000000000000ab\n", "line 5: bad frame record"},
      {head + "audio-hash 12\n", "line 4: bad audio-hash"},
  };
  for (const Case& c : cases) {
    Manifest m;
    std::string error;
    EXPECT_FALSE(ParseManifest(c.text, &m, &error)) << c.text;
    // Only a part of the message is compared, so an entry may leave out the line number, as the
    // one for a wrong frame count does.
    EXPECT_NE(error.find(c.says), std::string::npos) << "error: " << error << "\nfor: " << c.text;
  }
}

TEST(CaptureManifest, SkipsCommentsBlankLinesCarriageReturnsAndLaterRecords) {
  // Each line ends in a carriage return and a newline, and a comment stands even before the title
  // line. The record "new-record" is unknown to the reader and must be passed over, not refused.
  const std::string text =
      "# made by hand\r\ntharnovelle-capture manifest 1\r\n\r\nsize 8x6\r\nfps 29.97\r\nnew-record 1 2 3\r\n"
      "frames 1\r\nframe 7 end 3 00000000000000ab\r\n";
  Manifest m;
  std::string error;
  ASSERT_TRUE(ParseManifest(text, &m, &error)) << error;
  // The count of 1 agrees with the single record, and the manifest reads as complete.
  EXPECT_TRUE(m.complete);
  EXPECT_EQ(m.rate, (FrameRate{2997, 100}));
  ASSERT_EQ(m.frames.size(), 1u);
  EXPECT_EQ(m.frames[0], (ManifestFrame{7, "end", 3, 0xab}));
}

// An empty report is how the comparison says that two captures are the same.
TEST(CaptureManifest, ComparingTheSameCaptureFindsNothing) { EXPECT_EQ(CompareManifests(Sample(), Sample()), ""); }

TEST(CaptureManifest, ComparisonNamesTheFirstDifferingFrameItsSegmentAndEachSegmentsFirst) {
  // Changed are 13151 in scene6 and 13153 and 13154 in scene7. Frame 13152 stays equal, so scene7
  // must be listed with 13153, its first differing frame and not its first frame. The show time is
  // 13151 × 1001 / 60000 = 219.4025…, printed as 219.403.
  Manifest changed = Sample();
  changed.frames[1].hash = 0x9999;  // scene6's frame 1641
  changed.frames[3].hash = 0x9999;  // scene7's frame 1
  changed.frames[4].hash = 0x9999;
  const std::string report = CompareManifests(Sample(), changed);
  EXPECT_NE(report.find("first differing frame: 13151 (scene6, its frame 1641, show time 219.403 s)"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("3 of 5 frames differ; first in each segment: scene6 13151 scene7 13153"), std::string::npos)
      << report;
  // The sound fields were left alone, so the report must not mention sound.
  EXPECT_EQ(report.find("sound"), std::string::npos) << report;
}

TEST(CaptureManifest, AFrameInOnlyOneCaptureDiffers) {
  // Four frames against five: the missing one counts as a difference, and the total is still 5.
  Manifest shorter = Sample();
  shorter.frames.pop_back();
  const std::string report = CompareManifests(Sample(), shorter);
  EXPECT_NE(report.find("first differing frame: 13154 (scene7, its frame 2"), std::string::npos) << report;
  EXPECT_NE(report.find("1 of 5 frames differ"), std::string::npos) << report;
  // Now the capture passed first lacks the opening frame. The frames have to be paired by number,
  // not by position, for 13150 to be the one named.
  Manifest later = Sample();
  later.frames.erase(later.frames.begin());
  EXPECT_NE(CompareManifests(later, Sample()).find("first differing frame: 13150 (scene6"), std::string::npos);
}

TEST(CaptureManifest, ComparisonReportsSizeRateAndSound) {
  Manifest other = Sample();
  other.width = 640;
  other.rate = {30, 1};
  // Both differences appear in one report, and a whole rate is printed without its denominator.
  const std::string report = CompareManifests(Sample(), other);
  EXPECT_NE(report.find("size: 800x600 and 640x600"), std::string::npos) << report;
  EXPECT_NE(report.find("fps: 60000/1001 and 30"), std::string::npos) << report;

  Manifest quieter = Sample();
  // One flipped bit with the same sample count: only the hash can show this difference.
  quieter.audioHash ^= 1;
  EXPECT_EQ(CompareManifests(Sample(), quieter), "sound: the samples differ\n");
  // Now count and hash both differ, and the report gives the counts alone.
  quieter.audioSamples -= 1;
  EXPECT_EQ(CompareManifests(Sample(), quieter), "sound: 3675 and 3674 samples\n");
}

TEST(CaptureManifest, HashIsXxh3OfTheBytes) {
  // XXH3-64 of the empty input and of "abc", as xxhsum -H3 prints them.
  EXPECT_EQ(HashBytes("", 0), 0x2d06800538d394c2ULL);
  EXPECT_EQ(HashBytes("abc", 3), 0x78af5f94892f3950ULL);
  // Cutting the bytes into pieces of 1 and 2 must not change the hash, so sound can be hashed as
  // it arrives.
  StreamingHash pieces;
  pieces.Add("a", 1);
  pieces.Add("bc", 2);
  EXPECT_EQ(pieces.Value(), HashBytes("abc", 3));
}

}  // namespace
