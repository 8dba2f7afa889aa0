// The manifest written beside a capture's frames: what was captured and one hash per frame, so
// two captures (two code versions, two Mesa versions, two runs) can be compared frame by frame.
// A text file, one record a line, fields separated by one space, '#' starting a comment line:
//
//   tharnovelle-capture manifest 1
//   size 800x600                       the frames' width and height
//   fps 30                             frames a second: a whole number or NUM/DEN
//   frames 330                         frames listed below; absent while the capture runs
//   audio-samples 485100               sample frames of the WAV (44100 a second, stereo)
//   audio-hash 0123456789abcdef        XXH3-64 of the WAV's data bytes, 16 hex digits
//   frame 6500 scene6 812 8f3a…        show frame (scene 1's first is 0), its segment, its frame
//                                      within the segment, XXH3-64 of the RGB rows top row first
//
// A capture writes the first three lines when it starts, so a stopped capture leaves a header
// that says what its frames are; the whole manifest replaces it when the capture ends.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/capture/frame_rate.h"

struct ManifestFrame {
  int64_t index = 0;         // show frame
  std::string segment;       // "scene1" … "end"
  int64_t segmentFrame = 0;  // frame within the segment
  uint64_t hash = 0;
  bool operator==(const ManifestFrame&) const = default;
};

struct Manifest {
  int width = 0, height = 0;
  FrameRate rate;
  bool complete = false;  // false: the header of a capture that has not ended
  int64_t audioSamples = 0;
  uint64_t audioHash = 0;
  std::vector<ManifestFrame> frames;  // in show order
  bool operator==(const Manifest&) const = default;
};

// XXH3-64 of `size` bytes: the manifest's hash.
uint64_t HashBytes(const void* data, size_t size);

// The same hash of bytes that come in pieces.
class StreamingHash {
 public:
  StreamingHash();
  ~StreamingHash();
  StreamingHash(const StreamingHash&) = delete;
  StreamingHash& operator=(const StreamingHash&) = delete;
  void Add(const void* data, size_t size);
  uint64_t Value() const;

 private:
  void* state;  // XXH3_state_t
};

std::string FormatManifest(const Manifest& manifest);
// False with the line and the reason in *error when the text is not a manifest.
bool ParseManifest(std::string_view text, Manifest* manifest, std::string* error);

// Written under a temporary name, then renamed over `path`.
bool WriteManifest(const std::string& path, const Manifest& manifest, std::string* error);
bool ReadManifest(const std::string& path, Manifest* manifest, std::string* error);

// What differs between two complete manifests, in words: empty when they match. Names the
// first differing frame with its segment, how many frames differ, and the first differing frame
// of each segment that has any.
std::string CompareManifests(const Manifest& a, const Manifest& b);
