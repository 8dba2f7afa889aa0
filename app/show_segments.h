// The show as a fixed sequence of segments: the nine timeline rows, the nine montage tiles (scene 9
// first), the fade and the end screen. The show plays them in this order; the capture tool and the
// tests pick one by name. Every path into a segment goes through the main loop's EnterSegment.
#pragma once
#include <cstddef>
#include <string_view>

enum class SegmentKind { Row, MontageTile, Fade, EndScreen };

struct ShowSegment {
  const char* name;  // "scene1" … "scene9", "montage9" … "montage1", "fade", "end"
  SegmentKind kind;
  int number;        // rows: 1 … 9; montage tiles: k = 0 (scene 9) … 8 (scene 1); otherwise 0
};

constexpr size_t ShowSegmentCount = 20;
// A reference to the list app/show_segments.cpp writes without a bound, so that the compiler
// counts its segments and a short list fails to build.
extern const ShowSegment (&ShowSegments)[ShowSegmentCount];

// The segment of that name, or null.
const ShowSegment* FindSegment(std::string_view name);
// The timeline row a montage tile replays: tile k shows row 9 − k.
constexpr int MontageTileRow(int k) { return 9 - k; }
