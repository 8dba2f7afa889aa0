// The join of a parallel capture: every chunk checked (a complete manifest of exactly its frames
// at the capture's size and rate, a WAV of exactly its samples whose hash is the manifest's, its
// video), then the manifests and the sound joined end to end, and the videos by ffmpeg's concat
// without encoding them again, the sound encoded once for the whole range from the exact samples.
#pragma once
#include <string>
#include <vector>

#include "tools/capture/capture_options.h"
#include "tools/capture/chunk_plan.h"

// True when the chunk's capture finished: what the join needs is there and says what it should.
bool ChunkIsWhole(const CaptureOptions& options, const std::string& partsDir, const Chunk& chunk, std::string* why);
// The chunks whose manifests are in `partsDir`, in show order.
std::vector<Chunk> FindChunks(const std::string& partsDir);
// Checks that `chunks` hold `range` exactly, each one whole, and writes the capture's outputs
// (its video, WAV and manifest). False with the reason in *error; nothing is then written.
bool JoinChunks(const CaptureOptions& options, const std::string& partsDir, const FrameRange& range,
                const std::vector<Chunk>& chunks, std::string* error);
