// MP3 encoding with LAME: 44.1 kHz joint stereo at a constant 192 kbit/s. The first frame is an
// Info tag (the constant-bit-rate form of the Xing tag) whose LAME extension records the
// encoder's delay and padding, so gapless decoders (libmpg123, behind SDL_mixer) drop them and
// sample 0 of the decoded sound is sample 0 of the music: the show's phrase boundaries stay on
// exact multiples of its time unit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/forge/music/audio.h"

bool EncodeMp3(const StereoAudio& audio, std::vector<uint8_t>* mp3, std::string* error);
