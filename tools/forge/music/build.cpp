// The forge's music: composes both tracks, renders them with FluidSynth, masters them to a common
// loudness and writes them as MP3 files. `build` runs it as a step; `music DIR [SECONDS]` writes
// just the tracks (or their first SECONDS, mastered on their own) for listening and for tests.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/forge/commands.h"
#include "tools/forge/music/master.h"
#include "tools/forge/music/mp3.h"
#include "tools/forge/music/tracks.h"
#include "tools/forge/steps.h"

namespace {
// Streaming services' level: loud enough beside other programs, with room for the accents.
constexpr double kTargetLoudness = -14.0;
// MP3 encoding rebuilds peaks up to about 1 dB higher than they went in.
constexpr double kCeilingDb = -1.5;
// The compositions end in silence on their own; the last second is faded as well so that no
// reverb tail is cut off, and an excerpt's end is faded so that it, too, ends without a click.
constexpr double kTrackFadeSeconds = 1.0;
constexpr double kExcerptFadeSeconds = 0.5;

bool WriteTrack(const MusicTrack& track, const std::filesystem::path& dir, double excerptSeconds) {
  const bool excerpt = excerptSeconds > 0 && excerptSeconds < track.lengthSeconds;
  const double seconds = excerpt ? excerptSeconds : track.lengthSeconds;
  const MusicScore score = track.compose();
  if (score.mistakes() > 0) {
    std::fprintf(stderr, "music: %s: %d unreadable notes in the composition\n", track.fileName, score.mistakes());
    return false;
  }
  std::string error;
  StereoAudio audio;
  if (!RenderScore(score, track.room, seconds, &audio, &error)) {
    std::fprintf(stderr, "music: %s: %s\n", track.fileName, error.c_str());
    return false;
  }
  FadeOutEnd(&audio, excerpt ? kExcerptFadeSeconds : kTrackFadeSeconds);
  const double limitedDb = MasterTrack(&audio, kTargetLoudness, kCeilingDb);
  std::vector<uint8_t> mp3;
  if (!EncodeMp3(audio, &mp3, &error)) {
    std::fprintf(stderr, "music: %s: %s\n", track.fileName, error.c_str());
    return false;
  }
  const std::filesystem::path path = dir / track.fileName;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(mp3.data()), std::streamsize(mp3.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "music: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s: %.1f s, %.1f LUFS, peak %.1f dBFS (limited by up to %.1f dB), %zu bytes\n", track.fileName,
              seconds, IntegratedLoudness(audio), 20.0 * std::log10(PeakLevel(audio)), limitedDb, mp3.size());
  return true;
}

bool WriteTracks(const std::filesystem::path& dir, double excerptSeconds) {
  for (const MusicTrack& track : kMusicTracks)
    if (!WriteTrack(track, dir, excerptSeconds)) return false;
  return true;
}

}  // namespace

bool BuildMusic(const std::filesystem::path& dir) { return WriteTracks(dir, 0); }

int RunMusic(int argc, char** argv) {
  double excerptSeconds = 0;
  if (argc == 3) {
    const char* text = argv[2];
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), excerptSeconds);
    if (error != std::errc() || *end != '\0' || !(excerptSeconds > 0)) excerptSeconds = -1;
  }
  if ((argc != 2 && argc != 3) || excerptSeconds < 0) {
    std::fprintf(stderr, "usage: tharnovelle-forge music DIR [SECONDS]\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  if (error) {
    std::fprintf(stderr, "music: cannot create %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  return WriteTracks(argv[1], excerptSeconds) ? 0 : 1;
}
