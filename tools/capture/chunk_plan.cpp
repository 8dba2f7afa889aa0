/*
 * Splits a capture's frames into chunks and turns each one into a name, file paths and a command
 * line. The name carries the first and last frame, so a chunk can be recovered from its name
 * alone. FilesOf builds its paths on that name and ChunkArguments takes them from FilesOf, so the
 * paths given to a chunk's capture match those FilesOf returns for the same options and folder.
 */
#include "tools/capture/chunk_plan.h"

#include <cinttypes>
#include <cstdio>

std::vector<Chunk> SplitRange(const FrameRange& range, int count) {
  std::vector<Chunk> chunks;
  const int64_t frames = range.Count();
  if (frames <= 0 || count <= 0) return chunks;
  const int64_t n = std::min<int64_t>(count, frames);
  for (int64_t i = 0; i < n; ++i) {
    // Both ends use the same rounded-down product, so the parts meet without a gap or an overlap:
    // 10 frames from 0 in 3 chunks give 0–2, 3–5 and 6–9.
    const FrameRange part{range.first + i * frames / n, range.first + (i + 1) * frames / n - 1};
    chunks.push_back({part, ChunkName(part)});
  }
  return chunks;
}

std::string ChunkName(const FrameRange& frames) {
  char name[64];
  std::snprintf(name, sizeof name, "chunk-%08" PRId64 "-%08" PRId64, frames.first, frames.last);
  return name;
}

bool ChunkOfName(const std::string& name, Chunk* chunk) {
  long long first = 0, last = 0;
  int consumed = 0;
  // %n is not counted in sscanf's result, hence 2; it shows whether anything follows the second
  // number.
  if (std::sscanf(name.c_str(), "chunk-%8lld-%8lld%n", &first, &last, &consumed) != 2 ||
      static_cast<size_t>(consumed) != name.size() || first < 0 || last < first)
    return false;
  chunk->frames = {first, last};
  chunk->name = ChunkName(chunk->frames);
  // Refuses spellings that sscanf accepts but ChunkName does not write: "chunk-1-2" parses, yet is
  // rebuilt with eight digits each. *chunk is already overwritten by then.
  return chunk->name == name;
}

std::string SecondsArgument(const FrameRate& rate, int64_t frame) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", rate.Seconds(frame));  // 17 digits: the same double read back
  return text;
}

ChunkFiles FilesOf(const CaptureOptions& o, const std::string& partsDir, const Chunk& chunk) {
  const std::string base = partsDir + "/" + chunk.name;
  std::string extension;
  if (const size_t dot = o.videoPath.find_last_of('.'); !o.videoPath.empty() && dot != std::string::npos)
    extension = o.videoPath.substr(dot);
  return {base + ".txt", base + ".wav", o.videoPath.empty() ? "" : base + extension};
}

std::vector<std::string> ChunkArguments(const CaptureOptions& o, const std::string& dataDir,
                                        const std::string& partsDir, const Chunk& chunk) {
  const ChunkFiles files = FilesOf(o, partsDir, chunk);
  std::vector<std::string> a = {"--data", dataDir,
                                "--size", std::to_string(o.width) + "x" + std::to_string(o.height),
                                "--fps", FormatFrameRate(o.rate),
                                "--supersample", std::to_string(o.supersample),
                                "--from", SecondsArgument(o.rate, chunk.frames.first),
                                "--to", SecondsArgument(o.rate, chunk.frames.last),
                                "--chunk", "--manifest", files.manifest, "--wav", files.wav};
  if (!o.videoPath.empty()) {
    a.insert(a.end(), {"--video", files.video, "--codec", VideoCodecName(o.format.codec)});
    // A negative crf is left out, while 0 is passed on.
    if (o.format.crf >= 0) a.insert(a.end(), {"--crf", std::to_string(o.format.crf)});
    if (!o.format.preset.empty()) a.insert(a.end(), {"--preset", o.format.preset});
  }
  if (!o.outDir.empty()) a.insert(a.end(), {"--out", o.outDir});
  if (o.noSpeedSwitches) a.push_back("--no-speed-switches");
  return a;
}
