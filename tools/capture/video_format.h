// What kind of video file a capture makes: the container named by the file's extension (.mp4,
// .mkv, .mov), the video codec with its quality settings, and the sound that fits the container
// (AAC in .mp4, FLAC in .mkv, 16-bit PCM in .mov). Each choice becomes ffmpeg arguments here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class VideoCodec { H264, H265, Av1, Ffv1, ProRes };
enum class Container { Mp4, Mkv, Mov };

struct VideoFormat {
  VideoCodec codec = VideoCodec::H264;
  int crf = -1;        // -1: the codec's default
  std::string preset;  // empty: the codec's default
};

// "h264", "h265", "av1", "ffv1", "prores".
bool ParseVideoCodec(std::string_view text, VideoCodec* codec);
const char* VideoCodecName(VideoCodec codec);
// The container of a file name, by its extension (case ignored); false for any other.
bool ContainerOfPath(const std::string& path, Container* container);
const char* ContainerName(Container container);

// A lossless codec's frames decode to exactly the captured RGB.
bool IsLossless(VideoCodec codec);
// The codec's default CRF and preset, and the range of CRF it takes (none for ffv1 and ProRes).
int DefaultCrf(VideoCodec codec);
std::string DefaultPreset(VideoCodec codec);
bool TakesCrfAndPreset(VideoCodec codec);
int MaxCrf(VideoCodec codec);
// SVT-AV1 takes frames of 64 pixels a side and more.
int MinimumSide(VideoCodec codec);
// Codecs that store colour at half the width and height need both even; ProRes (4:2:2) the width.
bool NeedsEvenWidth(VideoCodec codec);
bool NeedsEvenHeight(VideoCodec codec);

// Whether the options go together for a file of this container: the codec in it, the CRF in
// range, the preset a word the encoder knows. False with a message in *error.
bool CheckVideoFormat(const VideoFormat& format, Container container, std::string* error);

// ffmpeg's arguments for the video stream (encoder, pixel format, colours) and for the sound and
// the container.
std::vector<std::string> VideoCodecArguments(const VideoFormat& format, Container container);
std::vector<std::string> AudioCodecArguments(Container container);
std::vector<std::string> ContainerArguments(Container container);
