// A capture in several processes: the range is split at frame boundaries into chunks, each chunk
// captured by a process of its own (the tool run with --chunk: its frames, a WAV of exactly its
// samples, a manifest, and the video without sound), and the chunks joined into the outputs asked
// (chunk_join.h). The chunks live in OUTPUT.parts beside the output until the join; a stopped
// run goes on from the chunks it finished. The same chunks can be made on other machines
// (scripts/capture_on_hosts.sh: --plan, then --chunk on each, then --join).
#pragma once
#include <string>

#include "tools/capture/capture_options.h"

// --plan N: prints "NAME FROM TO" for each chunk. Returns the exit code.
int PrintPlan(const CaptureOptions& options, int chunks);
// --join DIR: checks the chunks in DIR and joins them into the outputs. Returns the exit code.
int JoinCapture(const CaptureOptions& options, const std::string& partsDir);
// --jobs N: captures the range in N processes running `self`, then joins. Returns the exit code.
int RunParallelCapture(const CaptureOptions& options, const std::string& dataDir, const std::string& self);
