#include "tools/forge/music/mp3.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace {
struct LameDeleter {
  void operator()(lame_global_flags* g) const { lame_close(g); }
};
constexpr int kBitRate = 192;
constexpr int kQuality = 3;  // 0 best … 9 fastest; 3 is within a hair of 2 at 192 kbit/s and 30 % faster
}  // namespace

bool EncodeMp3(const StereoAudio& audio, std::vector<uint8_t>* mp3, std::string* error) {
  std::unique_ptr<lame_global_flags, LameDeleter> holder(lame_init());
  lame_global_flags* lame = holder.get();
  if (!lame) return *error = "cannot start the LAME encoder", false;
  lame_set_in_samplerate(lame, kMusicSampleRate);
  lame_set_out_samplerate(lame, kMusicSampleRate);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_VBR(lame, vbr_off);
  lame_set_brate(lame, kBitRate);
  lame_set_quality(lame, kQuality);
  lame_set_bWriteVbrTag(lame, 1);          // reserve the first frame for the Info/LAME tag
  lame_set_write_id3tag_automatic(lame, 0);  // no ID3 tag: the tag frame is the file's first byte
  if (lame_init_params(lame) < 0) return *error = "LAME refused its settings", false;

  mp3->clear();
  constexpr int kChunk = 1 << 15;
  // LAME's own bound for one call's output: 1.25 × samples + 7200 bytes.
  std::vector<unsigned char> buffer(kChunk + kChunk / 4 + 7200);
  for (size_t at = 0; at < audio.frames(); at += kChunk) {
    const int count = int(std::min<size_t>(kChunk, audio.frames() - at));
    const int written = lame_encode_buffer_ieee_float(lame, audio.left.data() + at, audio.right.data() + at,
                                                      count, buffer.data(), int(buffer.size()));
    if (written < 0) return *error = "LAME failed to encode (code " + std::to_string(written) + ")", false;
    mp3->insert(mp3->end(), buffer.begin(), buffer.begin() + written);
  }
  const int flushed = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
  if (flushed < 0) return *error = "LAME failed to finish the stream", false;
  mp3->insert(mp3->end(), buffer.begin(), buffer.begin() + flushed);

  // The tag knows the final frame count, delay and padding only now; it replaces the empty
  // frame LAME put at the start of the stream.
  const size_t tagSize = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
  if (tagSize == 0 || tagSize > buffer.size() || tagSize > mp3->size())
    return *error = "LAME wrote no Info tag", false;
  std::copy(buffer.begin(), buffer.begin() + long(tagSize), mp3->begin());
  return true;
}
