// How many frames the capture clock shows, at a rate, of one segment and of the whole show, as
// the main loop plays them: a segment shows frames while its time is below its length, and the
// first frame whose time reaches it.
#pragma once
#include <cstdint>

#include "tools/capture/frame_rate.h"

int64_t SegmentFrames(double seconds, const FrameRate& rate);
// From scene 1's first frame to the end screen's last.
int64_t ShowFrames(const FrameRate& rate);

struct ShowSegment;
// The frames of one segment of the show at a rate, and the show frame of its first.
int64_t FramesOfSegment(const ShowSegment& segment, const FrameRate& rate);
int64_t FirstFrameOfSegment(const ShowSegment& segment, const FrameRate& rate);
