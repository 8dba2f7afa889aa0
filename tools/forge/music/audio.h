// Stereo sound in memory, the form the music has between the synthesizer, the mastering and the
// MP3 encoder: two channels of floats, 1.0 is digital full scale.
#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

constexpr int kMusicSampleRate = 44100;

struct StereoAudio {
  std::vector<float> left, right;

  size_t frames() const { return left.size(); }
  void resize(size_t n) {
    left.resize(n);
    right.resize(n);
  }
};

// The sample index nearest to a time in seconds.
inline size_t FrameAtSeconds(double seconds) { return size_t(std::llround(seconds * kMusicSampleRate)); }
