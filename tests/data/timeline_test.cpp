// The whole show played by the capture tool with its fixed-step clock: the segments' order and
// lengths, and when the music starts and stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

struct Event {
  double time;
  std::string what;
};

std::vector<Event> PlayShowAndReadLog(int fps) {
  TempDir dir;
  const std::string log = (dir.path() / "log.txt").string();
  const std::string command = std::string(THARNOVELLE_BIN_DIR) + "/tharnovelle-capture --data " +
                              THARNOVELLE_SHOW_DIR + " --size 160x120 --fps " + std::to_string(fps) +
                              " --log " + log;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<Event> events;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Event e;
    fields >> e.time;
    std::getline(fields >> std::ws, e.what);
    events.push_back(e);
  }
  return events;
}

}  // namespace

TEST(Timeline, SegmentsAndMusicInOrderWithTheirDurations) {
  constexpr int fps = 10;
  const std::vector<Event> events = PlayShowAndReadLog(fps);
  const double u = 5.625 / 4;
  struct Expected {
    const char* what;
    double seconds;  // length of the segment that starts here; 0 for the other events
  } expected[] = {
      {"music-start music00.mp3", 0}, {"start scene1", 36.5},  {"start scene2", 27.375},
      {"start scene3", 73},           {"start scene4", 18.25}, {"start scene5", 36.5},
      {"start scene6", 27.375},       {"music-stop", 0},       {"music-start music01.mp3", 0},
      {"start scene7", 45},           {"start scene8", 45},    {"start scene9", 45},
      {"start montage9", u},          {"start montage8", u},   {"start montage7", u},
      {"start montage6", u},          {"start montage5", u},   {"start montage4", u},
      {"start montage3", u},          {"start montage2", u},   {"start montage1", u},
      {"start fade", u},              {"start end", 5.625},    {"music-stop", 0},
      {"end", 0},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  double segmentStart = 0, segmentLength = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].what, expected[i].what) << "event " << i;
    if (expected[i].seconds == 0) continue;
    // A segment shows frames while t < its duration plus the first frame that reaches it, so it
    // lasts its duration rounded up to the frame step, plus one step.
    if (i > 1) {
      EXPECT_GE(events[i].time - segmentStart, segmentLength) << expected[i].what;
      EXPECT_LE(events[i].time - segmentStart, segmentLength + 2.0 / fps) << expected[i].what;
    }
    segmentStart = events[i].time;
    segmentLength = expected[i].seconds;
  }
  // About 373.7 s in all (plus at most a frame or two per segment).
  EXPECT_GE(events.back().time, 373.7);
  EXPECT_LE(events.back().time, 373.7 + 25 * 2.0 / fps);
  // The second music starts right when scene 7 starts, and the first is stopped just before.
  EXPECT_EQ(events[7].time, events[9].time);
  EXPECT_EQ(events[8].time, events[9].time);
}
