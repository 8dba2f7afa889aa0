/*
 * Holds the running order as one constant table, lent out by reference and searched by exact name,
 * with build-time checks tying its length to the scene count.
 */
#include "app/show_segments.h"

#include <iterator>

#include "app/scene.h"

namespace {

// Written without a bound: the compiler counts the segments.
constexpr ShowSegment Segments[] = {
    {"scene1", SegmentKind::Row, 1},          {"scene2", SegmentKind::Row, 2},
    {"scene3", SegmentKind::Row, 3},          {"scene4", SegmentKind::Row, 4},
    {"scene5", SegmentKind::Row, 5},          {"scene6", SegmentKind::Row, 6},
    {"scene7", SegmentKind::Row, 7},          {"scene8", SegmentKind::Row, 8},
    {"scene9", SegmentKind::Row, 9},          {"montage9", SegmentKind::MontageTile, 0},
    {"montage8", SegmentKind::MontageTile, 1}, {"montage7", SegmentKind::MontageTile, 2},
    {"montage6", SegmentKind::MontageTile, 3}, {"montage5", SegmentKind::MontageTile, 4},
    {"montage4", SegmentKind::MontageTile, 5}, {"montage3", SegmentKind::MontageTile, 6},
    {"montage2", SegmentKind::MontageTile, 7}, {"montage1", SegmentKind::MontageTile, 8},
    {"fade", SegmentKind::Fade, 0},           {"end", SegmentKind::EndScreen, 0},
};
// With nine scenes this is 2 * 9 + 2 = 20, so changing SceneCount alone stops the build.
static_assert(ShowSegmentCount == 2 * SceneCount + 2, "one row and one montage tile per scene, the fade and the end");
static_assert(std::size(Segments) == ShowSegmentCount, "the table holds every segment");

}  // namespace

const ShowSegment (&ShowSegments)[ShowSegmentCount] = Segments;

// Returns a pointer into the static table, so it stays valid for the whole run and must not be
// freed. Matching is case-sensitive and on the whole name: "montage9" gives tile 0, "montage"
// gives null.
const ShowSegment* FindSegment(std::string_view name) {
  for (const ShowSegment& segment : ShowSegments)
    if (name == segment.name) return &segment;
  return nullptr;
}
