/*
 * Guards a capture folder against frame files that do not belong to the range being captured. Each
 * file name is turned into a frame number, names of another form are ignored, and the numbers
 * outside the range are reported together in one message.
 */
#include "tools/capture/frame_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// The show frame of "frame_NNNNNN.png", or -1 for any other name.
int64_t FrameOfName(const std::string& name) {
  constexpr char Prefix[] = "frame_", Suffix[] = ".png";
  const size_t prefix = sizeof Prefix - 1, suffix = sizeof Suffix - 1;
  // The <= demands at least one digit: "frame_.png" is exactly prefix plus suffix and gives -1.
  if (name.size() <= prefix + suffix || name.compare(0, prefix, Prefix) != 0 ||
      name.compare(name.size() - suffix, suffix, Suffix) != 0)
    return -1;
  const std::string digits = name.substr(prefix, name.size() - prefix - suffix);
  // Twelve digits at most keep strtoll within 64 bits.
  if (digits.size() > 12 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::strtoll(digits.c_str(), nullptr, 10);
}

}  // namespace

bool CheckFramesWithin(const std::string& dir, int64_t first, int64_t last, std::string* error) {
  std::vector<std::string> outside;
  std::error_code failure;
  // A folder that cannot be opened yields no entries, so it passes the check.
  for (const auto& entry : std::filesystem::directory_iterator(dir, failure)) {
    const std::string name = entry.path().filename().string();
    const int64_t frame = FrameOfName(name);
    if (frame >= 0 && (frame < first || frame > last)) outside.push_back(name);
  }
  if (outside.empty()) return true;
  std::sort(outside.begin(), outside.end());
  *error = dir + " holds " + std::to_string(outside.size()) + " frame files outside this capture's range (" +
           outside.front() + (outside.size() > 1 ? " … " + outside.back() : "") +
           "), which its manifest would not list: capture a range that holds them, choose another folder, or "
           "remove them";
  return false;
}
