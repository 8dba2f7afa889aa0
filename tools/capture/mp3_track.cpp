/*
 * Decodes one whole file per call into memory. DecodeMp3 sets up a new mpg123 handle, limits it to
 * one output format, then appends each read to the caller's track until the decoder reports the
 * end.
 */
#include "tools/capture/mp3_track.h"

#include <mpg123.h>

#include <mutex>

#include "tools/capture/frame_rate.h"

namespace {

// mpg123_init is needed once per process before 1.27 and harmless after.
void InitDecoderOnce() {
  // Guards against overlapping first calls, since Soundtrack decodes on background threads.
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

bool DecodeMp3(const std::string& path, PcmTrack* track, std::string* error) {
  InitDecoderOnce();
  int status = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &status);
  if (!decoder) {
    *error = mpg123_plain_strerror(status);
    return false;
  }
  mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Only 44100 Hz stereo 16-bit: the decoder resamples and duplicates mono itself.
  mpg123_format_none(decoder);
  mpg123_format(decoder, AudioSampleRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
  bool ok = mpg123_open(decoder, path.c_str()) == MPG123_OK;
  track->samples.clear();
  if (ok) {
    unsigned char buffer[1 << 16];
    for (;;) {
      size_t got = 0;
      status = mpg123_read(decoder, buffer, sizeof buffer, &got);
      const auto* first = reinterpret_cast<const int16_t*>(buffer);
      // Appended before the status is tested, so bytes that arrive together with MPG123_DONE are
      // kept. `got` counts bytes: a full 65536 gives 32768 samples.
      track->samples.insert(track->samples.end(), first, first + got / sizeof(int16_t));
      if (status == MPG123_DONE) break;
      if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
        ok = false;
        break;
      }
    }
  }
  // The message is fetched from the handle, so this comes before the delete.
  if (!ok) *error = mpg123_strerror(decoder);
  mpg123_close(decoder);
  mpg123_delete(decoder);
  if (ok && track->samples.size() % 2) track->samples.pop_back();
  return ok;
}
