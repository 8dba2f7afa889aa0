// The capture tool's single-frame form: the frame the show shows at time T of one segment, exactly
// as a capture of the whole show at the same size and rate has it.
#pragma once
#include <cstdint>
#include <string>

#include "tools/capture/capture_options.h"
#include "tools/capture/frame_rate.h"

// Segment names: scene1 … scene9, montage9 … montage1 (by the scene they replay), fade, end.
bool IsSegmentName(const std::string& name);

// The show frame on screen at time `time` of the segment: its frame k with k / fps ≤ time <
// (k + 1) / fps, so a time between two frames means the earlier. Times from 0 to the segment's
// last frame's; false with the reason otherwise.
bool ShowFrameAt(const std::string& segment, double time, const FrameRate& rate, int64_t* frame, std::string* error);

// Plays the show up to that frame (seeking: frames are drawn only from where its pixels reach
// back, at least `lead` seconds before it) and writes it to `pngPath`. The process's exit code.
int CaptureSingleFrame(CaptureOptions options, int64_t frame, double lead, const std::string& pngPath);
