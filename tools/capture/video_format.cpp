/*
 * Turns a choice of codec, container and quality into ffmpeg arguments, and refuses choices that
 * don't go together. The Codecs table holds each codec's name, CRF limits and default preset, read
 * through InfoOf; the container and frame-size rules are written out in the functions instead.
 * CheckVideoFormat has to pass before VideoCodecArguments is called, since the latter checks
 * nothing and hands the CRF and preset on as given.
 */
#include "tools/capture/video_format.h"

#include <algorithm>
#include <cctype>

namespace {

struct CodecInfo {
  VideoCodec codec;
  const char* name;
  int defaultCrf;           // -1: takes none
  // 0 for the codecs that take no CRF, so it means a limit only where defaultCrf is not -1.
  int maxCrf;
  const char* defaultPreset;
};

// x264's veryfast: the smallest files at CRF 18 here at a third of medium's time (docs/capture.md);
// x265 at veryfast and CRF 20 looks as x264 at 18; SVT-AV1's preset 8 is its fast end of good.
constexpr CodecInfo Codecs[] = {
    {VideoCodec::H264, "h264", 18, 51, "veryfast"},
    {VideoCodec::H265, "h265", 20, 51, "veryfast"},
    {VideoCodec::Av1, "av1", 30, 63, "8"},
    {VideoCodec::Ffv1, "ffv1", -1, 0, ""},
    {VideoCodec::ProRes, "prores", -1, 0, ""},
};

const CodecInfo& InfoOf(VideoCodec codec) {
  for (const CodecInfo& info : Codecs)
    if (info.codec == codec) return info;
  // A codec without a row takes on h264's name and limits, so a new enumerator needs its row in
  // Codecs.
  return Codecs[0];
}

constexpr const char* X26xPresets[] = {"ultrafast", "superfast", "veryfast", "faster", "fast",
                                       "medium",    "slow",      "slower",   "veryslow", "placebo"};

bool IsKnownPreset(VideoCodec codec, const std::string& preset) {
  if (codec == VideoCodec::Av1) {
    // Tested before stoi, which throws on empty or non-numeric text; two digits cannot overflow
    // it. "13" passes, "14" fails below, "-1" fails here at its sign.
    if (preset.empty() || preset.size() > 2 || !std::all_of(preset.begin(), preset.end(), ::isdigit)) return false;
    return std::stoi(preset) <= 13;
  }
  // Compares contents, case included: "Fast" is refused.
  return std::find_if(std::begin(X26xPresets), std::end(X26xPresets),
                      [&](const char* p) { return preset == p; }) != std::end(X26xPresets);
}

// BT.709 colours, converted and labelled alike, so players at every size show them right.
std::vector<std::string> Bt709(const char* pixelFormat) {
  // The scale filter converts the pixels; the options after it only label the stream. Changing one
  // half alone would set colours and labels at odds.
  return {"-pix_fmt", pixelFormat, "-vf", "scale=out_color_matrix=bt709:out_range=tv", "-colorspace", "bt709",
          "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range", "tv"};
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

bool ParseVideoCodec(std::string_view text, VideoCodec* codec) {
  // Exact match, so "H264" is refused; *codec is left as it was when nothing matches.
  for (const CodecInfo& info : Codecs)
    if (text == info.name) {
      *codec = info.codec;
      return true;
    }
  return false;
}

const char* VideoCodecName(VideoCodec codec) { return InfoOf(codec).name; }

bool ContainerOfPath(const std::string& path, Container* container) {
  // Whichever of dot and slash comes last decides: "v1.2/clip" ends at the slash and has no
  // extension, "clip.old.mkv" gives "mkv".
  const size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return false;
  std::string extension = path.substr(dot + 1);
  // tolower is undefined for negative values, which a plain char can hold in a non-ASCII name.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "mp4") *container = Container::Mp4;
  else if (extension == "mkv") *container = Container::Mkv;
  else if (extension == "mov") *container = Container::Mov;
  else return false;
  return true;
}

const char* ContainerName(Container container) {
  switch (container) {
    case Container::Mp4: return ".mp4";
    case Container::Mkv: return ".mkv";
    case Container::Mov: return ".mov";
  }
  return "";
}

bool IsLossless(VideoCodec codec) { return codec == VideoCodec::Ffv1; }
int DefaultCrf(VideoCodec codec) { return InfoOf(codec).defaultCrf; }
std::string DefaultPreset(VideoCodec codec) { return InfoOf(codec).defaultPreset; }
bool TakesCrfAndPreset(VideoCodec codec) { return InfoOf(codec).defaultCrf >= 0; }
int MaxCrf(VideoCodec codec) { return InfoOf(codec).maxCrf; }
int MinimumSide(VideoCodec codec) { return codec == VideoCodec::Av1 ? 64 : 16; }
bool NeedsEvenWidth(VideoCodec codec) { return codec != VideoCodec::Ffv1; }
bool NeedsEvenHeight(VideoCodec codec) { return codec != VideoCodec::Ffv1 && codec != VideoCodec::ProRes; }

// The first rule broken gives the message; *error is untouched on success.
bool CheckVideoFormat(const VideoFormat& f, Container container, std::string* error) {
  const std::string codec = VideoCodecName(f.codec);
  if (f.codec == VideoCodec::Ffv1 && container != Container::Mkv) {
    *error = "--codec ffv1 (lossless) is written in .mkv, not " + std::string(ContainerName(container));
    return false;
  }
  if (f.codec == VideoCodec::ProRes && container != Container::Mov) {
    *error = "--codec prores is written in .mov, not " + std::string(ContainerName(container));
    return false;
  }
  // Has to come before the tests below: IsKnownPreset would accept "fast" for prores, and a maxCrf
  // of 0 would word the CRF message wrongly. A CRF of 0 counts as given.
  if (!TakesCrfAndPreset(f.codec) && (f.crf >= 0 || !f.preset.empty())) {
    *error = "--crf and --preset are for h264, h265 and av1, not " + codec;
    return false;
  }
  // Only the top needs a test, as any negative CRF means the default. 52 is too high for h264 but
  // fits av1, which goes to 63.
  if (f.crf > MaxCrf(f.codec)) {
    *error = "--crf for " + codec + " goes from 0 to " + std::to_string(MaxCrf(f.codec));
    return false;
  }
  if (!f.preset.empty() && !IsKnownPreset(f.codec, f.preset)) {
    *error = f.codec == VideoCodec::Av1 ? "--preset for av1 is a number from 0 (slowest) to 13 (fastest)"
                                        : "--preset for " + codec + " is one of ultrafast, superfast, veryfast, faster, "
                                          "fast, medium, slow, slower, veryslow, placebo";
    return false;
  }
  return true;
}

std::vector<std::string> VideoCodecArguments(const VideoFormat& f, Container container) {
  // 0 is a real CRF and is kept. For ffv1 and prores these two strings come out as "-1" and "",
  // and their cases leave them out.
  const std::string crf = std::to_string(f.crf >= 0 ? f.crf : DefaultCrf(f.codec));
  const std::string preset = f.preset.empty() ? DefaultPreset(f.codec) : f.preset;
  switch (f.codec) {
    case VideoCodec::H264:
      return Joined({"-c:v", "libx264", "-preset", preset, "-crf", crf}, Bt709("yuv420p"));
    case VideoCodec::H265: {
      std::vector<std::string> a = {"-c:v", "libx265", "-preset", preset, "-crf", crf, "-x265-params", "log-level=error"};
      if (container != Container::Mkv) a.insert(a.end(), {"-tag:v", "hvc1"});  // what Apple's players look for
      return Joined(a, Bt709("yuv420p"));
    }
    case VideoCodec::Av1:
      return Joined({"-c:v", "libsvtav1", "-preset", preset, "-crf", crf}, Bt709("yuv420p"));
    case VideoCodec::ProRes:
      // 422 HQ, the usual master for editing.
      return Joined({"-c:v", "prores_ks", "-profile:v", "3", "-vendor", "apl0"}, Bt709("yuv422p10le"));
    // Goes without Bt709, whose conversion to YUV would break what IsLossless promises.
    case VideoCodec::Ffv1:
      // The RGB as captured, every frame a key frame, sliced for threads and checked by CRC.
      return {"-c:v", "ffv1", "-level", "3", "-g", "1", "-slices", "16", "-slicecrc", "1", "-pix_fmt", "bgr0"};
  }
  // Reached only by a value outside the enumerators.
  return {};
}

std::vector<std::string> AudioCodecArguments(Container container) {
  switch (container) {
    case Container::Mp4: return {"-c:a", "aac", "-b:a", "192k"};
    case Container::Mkv: return {"-c:a", "flac"};
    case Container::Mov: return {"-c:a", "pcm_s16le"};
  }
  return {};
}

std::vector<std::string> ContainerArguments(Container container) {
  switch (container) {
    case Container::Mp4: return {"-movflags", "+faststart", "-f", "mp4"};  // the index first: plays while it downloads
    case Container::Mkv: return {"-f", "matroska"};
    case Container::Mov: return {"-movflags", "+faststart", "-f", "mov"};
  }
  return {};
}
