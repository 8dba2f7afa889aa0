// A parallel capture's chunks: the range split at frame boundaries, each chunk named by its first
// and last show frame, and the files a chunk's capture writes in the parts folder.
#pragma once
#include <string>
#include <vector>

#include "tools/capture/capture_options.h"
#include "tools/capture/capture_range.h"

struct Chunk {
  FrameRange frames;
  std::string name;  // "chunk-FIRST-LAST", the show frames it holds
};

// `range` in `count` chunks of nearly the same length (fewer when the range has fewer frames).
std::vector<Chunk> SplitRange(const FrameRange& range, int count);
// "chunk-FIRST-LAST" for its frames; reads back with ChunkOfName.
std::string ChunkName(const FrameRange& frames);
bool ChunkOfName(const std::string& name, Chunk* chunk);
// The --from and --to that select exactly a chunk's frames: the times of its first and last
// frame, written so that they read back as the same numbers.
std::string SecondsArgument(const FrameRate& rate, int64_t frame);

// A chunk's files in `partsDir`: its manifest, its WAV and its video (with the extension of the
// capture's own video, so that the codec goes with the container).
struct ChunkFiles {
  std::string manifest, wav, video;
};
ChunkFiles FilesOf(const CaptureOptions& options, const std::string& partsDir, const Chunk& chunk);

// The arguments that capture one chunk (after the program's name): the capture's own settings,
// the chunk's range, and its files.
std::vector<std::string> ChunkArguments(const CaptureOptions& options, const std::string& dataDir,
                                        const std::string& partsDir, const Chunk& chunk);
