// The music of a capture: each frame hears the samples of its time from the file in force,
// counted from the frame the show started it on; silence where nothing plays.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/capture/soundtrack.h"

namespace {

// A track whose sample i has left = i mod 30000 + offset and right = −left, so every sample
// says where it came from.
std::shared_ptr<PcmTrack> Ramp(int64_t frames, int offset) {
  auto track = std::make_shared<PcmTrack>();
  for (int64_t i = 0; i < frames; ++i) {
    const auto left = static_cast<int16_t>(i % 30000 + offset);
    track->samples.push_back(left);
    track->samples.push_back(static_cast<int16_t>(-left));
  }
  return track;
}

class SoundtrackTest : public ::testing::Test {
 protected:
  std::map<std::string, std::shared_ptr<PcmTrack>> files;  // missing: cannot be decoded
  std::vector<std::string> loaded;

  Soundtrack::Loader Loader() {
    return [this](const std::string& file) {
      loaded.push_back(file);
      std::promise<Soundtrack::Loaded> promise;
      promise.set_value({files.count(file) ? files[file] : nullptr, "no such file"});
      return promise.get_future().share();
    };
  }

  // The samples of frames [a, b), appended frame by frame.
  static std::vector<int16_t> Frames(Soundtrack& sound, int64_t a, int64_t b) {
    std::vector<int16_t> samples;
    for (int64_t k = a; k < b; ++k) sound.AppendFrame(k, &samples);
    return samples;
  }

  // Left channel value expected at show sample s of a ramp that started on show frame `start`.
  static int16_t Expected(const FrameRate& rate, int64_t s, int64_t start, int offset) {
    return static_cast<int16_t>((s - rate.SampleAt(start)) % 30000 + offset);
  }
};

TEST_F(SoundtrackTest, ARangeStartingMidShowHearsTheFileFromWhereTheShowHasReachedIt) {
  for (const FrameRate rate : {FrameRate{30, 1}, FrameRate{60000, 1001}, FrameRate{2997, 100}}) {
    files["music00.mp3"] = Ramp(20 * 44100, 0);
    Soundtrack sound(rate, Loader());
    sound.Start("music00.mp3", 0);
    const int64_t a = 301, b = 377;  // about 10 s in, 76 frames
    const std::vector<int16_t> samples = Frames(sound, a, b);
    ASSERT_EQ(static_cast<int64_t>(samples.size()), 2 * (rate.SampleAt(b) - rate.SampleAt(a))) << FormatFrameRate(rate);
    for (int64_t i = 0; i * 2 < static_cast<int64_t>(samples.size()); ++i) {
      const int64_t s = rate.SampleAt(a) + i;
      ASSERT_EQ(samples[i * 2], Expected(rate, s, 0, 0)) << FormatFrameRate(rate) << " sample " << s;
      ASSERT_EQ(samples[i * 2 + 1], -samples[i * 2]);
    }
  }
}

// The switch before scene 7: the first file stops where that frame begins and the second starts
// there from its own first sample, with no sample lost or repeated.
TEST_F(SoundtrackTest, TheSecondFileStartsOnItsFrameFromItsFirstSample) {
  const FrameRate rate{60000, 1001};
  files["music00.mp3"] = Ramp(15 * 44100, 0);
  files["music01.mp3"] = Ramp(5 * 44100, 1000);
  Soundtrack sound(rate, Loader());
  sound.Start("music00.mp3", 0);
  const int64_t scene7 = 601;  // about 10 s in
  std::vector<int16_t> samples = Frames(sound, scene7 - 40, scene7);
  sound.Stop();
  sound.Start("music01.mp3", scene7);
  const std::vector<int16_t> after = Frames(sound, scene7, scene7 + 40);
  samples.insert(samples.end(), after.begin(), after.end());

  const int64_t first = rate.SampleAt(scene7 - 40), switchAt = rate.SampleAt(scene7);
  ASSERT_EQ(static_cast<int64_t>(samples.size()), 2 * (rate.SampleAt(scene7 + 40) - first));
  for (int64_t i = 0; i * 2 < static_cast<int64_t>(samples.size()); ++i) {
    const int64_t s = first + i;
    const int16_t expected = s < switchAt ? Expected(rate, s, 0, 0) : Expected(rate, s, scene7, 1000);
    ASSERT_EQ(samples[i * 2], expected) << "sample " << s << ", switch at " << switchAt;
  }
  EXPECT_EQ(samples[(switchAt - first) * 2], 1000);  // music01's very first sample
  EXPECT_EQ(loaded, (std::vector<std::string>{"music00.mp3", "music01.mp3"}));
}

TEST_F(SoundtrackTest, SilenceWithoutMusicAfterAFilesEndAndForAFileThatCannotBeDecoded) {
  const FrameRate rate{30, 1};
  files["short.mp3"] = Ramp(2000, 1);  // ends inside frame 1
  Soundtrack sound(rate, Loader());
  std::vector<int16_t> none = Frames(sound, 0, 3);
  EXPECT_EQ(none, std::vector<int16_t>(3 * 1470 * 2, 0));

  sound.Start("short.mp3", 3);
  const std::vector<int16_t> ending = Frames(sound, 3, 5);
  ASSERT_EQ(ending.size(), 2u * 2940);
  EXPECT_EQ(ending[1999 * 2], 1999 % 30000 + 1);
  for (size_t i = 2000 * 2; i < ending.size(); ++i) ASSERT_EQ(ending[i], 0) << i;

  sound.Stop();
  EXPECT_EQ(Frames(sound, 5, 6), std::vector<int16_t>(1470 * 2, 0));

  sound.Start("missing.mp3", 6);
  EXPECT_EQ(Frames(sound, 6, 8), std::vector<int16_t>(2 * 1470 * 2, 0));
}

}  // namespace
