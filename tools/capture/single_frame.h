// The capture tool's single-frame form: one segment's frame at one time, with what the main loop
// would draw over it there.
#pragma once
#include <string>

#include "tools/capture/capture_host.h"
#include "tools/capture/frame_rate.h"

// Segment names: scene1 … scene9, montage9 … montage1 (by the scene they replay), fade, end.
bool IsSegmentName(const std::string& name);

// Runs the segment's set-up, plays frames from max(0, time − lead) to time at the capture's frame
// step, writes the frame at `time` to `pngPath`, then tears down. False when it could not write.
bool RenderSingleFrame(CaptureHost& host, const std::string& segment, double time, double lead,
                       const FrameRate& rate, const std::string& pngPath);
