// A capture's frame files: DIR/frame_NNNNNN.png for show frame N (scene 1's first frame is 0),
// 8-bit RGB. Each is written under a temporary name and renamed when whole, so a capture that was
// stopped leaves only whole frames, which the next capture into the same folder keeps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::string FramePath(const std::string& dir, int64_t frame);

// Reads a frame file a capture may keep: an 8-bit RGB PNG of exactly width × height that decodes
// to its end. Its pixels, top row first, go to *rgb. False for a missing, other or damaged file.
bool ReadKeptFrame(const std::string& path, int width, int height, std::vector<uint8_t>* rgb);

// Writes `rgb` (top row first) as `path`; false when it could not.
bool WriteFrameFile(const std::string& path, const uint8_t* rgb, int width, int height);
