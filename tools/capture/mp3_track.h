// A music file decoded whole with libmpg123, the decoder behind the show's SDL2_mixer, with the
// same gapless trimming of the encoder's delay and padding, as 16-bit stereo at 44100 Hz: the
// samples the show plays at full volume.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PcmTrack {
  std::vector<int16_t> samples;  // interleaved left, right
  int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// Decodes `path`; files at other rates or in mono are converted by the decoder. On failure returns
// false with the reason in *error.
bool DecodeMp3(const std::string& path, PcmTrack* track, std::string* error);
