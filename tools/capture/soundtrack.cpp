/*
 * Cuts the file in force into runs of samples, one per show frame. Start requests the decode and
 * resets the state, AppendFrame collects the result on first use and copies from it, and Stop
 * returns to silence.
 */
#include "tools/capture/soundtrack.h"

#include <algorithm>
#include <cstdio>

Soundtrack::Soundtrack(const FrameRate& r, Loader l) : rate(r), loader(std::move(l)) {}

std::shared_future<Soundtrack::Loaded> Soundtrack::DecodeInBackground(const std::string& file) {
  return std::async(std::launch::async, [file] {
           auto track = std::make_shared<PcmTrack>();
           Loaded result;
           if (DecodeMp3(file, track.get(), &result.error)) result.track = std::move(track);
           return result;
         }).share();
}

void Soundtrack::Start(const std::string& name, int64_t frame) {
  file = name;
  startFrame = frame;
  loading = loader(name);
  track = nullptr;
  loaded = false;
}

void Soundtrack::Stop() {
  file.clear();
  track = nullptr;
  loaded = false;
}

void Soundtrack::AppendFrame(int64_t frame, std::vector<int16_t>* samples) {
  const int64_t first = rate.SampleAt(frame), end = rate.SampleAt(frame + 1);
  const size_t at = samples->size();
  // Zeroed at full length first, so every early return below still leaves a frame of silence. At
  // 30 fps that is 1470 pairs, 2940 values.
  samples->resize(at + static_cast<size_t>(end - first) * 2, 0);
  if (file.empty()) return;
  if (!loaded) {
    const Loaded& result = loading.get();
    if (!result.track)
      std::fprintf(stderr, "tharnovelle-capture: cannot decode %s (%s); it stays silent\n", file.c_str(),
                   result.error.c_str());
    // `track` is a raw pointer and the next Start replaces `loading`, so this reference keeps the
    // samples alive.
    kept.push_back(result.track);
    track = result.track.get();
    loaded = true;
  }
  if (!track) return;
  // Positions within the file: the show's sample clock minus the sample the file started on.
  const int64_t origin = rate.SampleAt(startFrame);
  // A 2000-pair track at 30 fps, in its second frame: 1470 to 2940 clamps to 1470 to 2000, so 530
  // pairs are copied and the rest stays silent.
  const int64_t from = std::clamp<int64_t>(first - origin, 0, track->Frames());
  const int64_t to = std::clamp<int64_t>(end - origin, 0, track->Frames());
  const int64_t skipped = from - (first - origin);  // samples before the file's start: silence
  std::copy(track->samples.begin() + from * 2, track->samples.begin() + to * 2,
            samples->begin() + static_cast<std::ptrdiff_t>(at + skipped * 2));
}
