// The scene each segment of the show shows, for the benches' tables.
#pragma once
#include "app/show_segments.h"

// Labels a segment from its kind and number; a montage tile goes through MontageTileRow first, so
// it shares its row's name.
inline const char* WhatItShows(const ShowSegment& segment) {
  // Row numbers count from 1 and must stay within 1 to 9: row 7 reads Rows[6], "beam chamber".
  static const char* const Rows[] = {"meadow", "colonnade", "entrance", "mirror hall", "stair hall",
                                     "underground gate", "beam chamber", "gear machine", "water temple"};
  switch (segment.kind) {
    case SegmentKind::Row:
      return Rows[segment.number - 1];
    case SegmentKind::MontageTile:
      return Rows[MontageTileRow(segment.number) - 1];
    case SegmentKind::Fade:
      return "the fade";
    case SegmentKind::EndScreen:
      return "the end screen";
  }
  return "";
}
