// Captures that start mid-show: a range starting anywhere, and a single frame at any moment, give
// byte for byte the frames of a capture of the whole show at the same size and rate. The moments
// are every segment's first frame (so every montage tile change, the fade and the end screen) and
// moments inside the dissolves, the trails, the echo and the fade, where a frame carries pixels of
// earlier frames; at 800 × 600 one moment in each of rows 7, 8 and 9 and one montage tile.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "tools/capture/frame_files.h"
#include "tools/capture/manifest.h"

namespace fs = std::filesystem;

namespace {

using Result = CommandResult;

Result RunCapture(const std::string& options) {
  return RunCommand(std::string(THARNOVELLE_BIN_DIR) + "/tharnovelle-capture --data " + THARNOVELLE_SHOW_DIR + " " +
                    options);
}

// Runs every job, a few at a time.
void RunAll(std::vector<std::function<void()>>& jobs) {
  const size_t parallel = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  for (size_t i = 0; i < jobs.size(); i += parallel) {
    std::vector<std::future<void>> running;
    for (size_t j = i; j < std::min(jobs.size(), i + parallel); ++j) running.push_back(std::async(std::launch::async, jobs[j]));
    for (auto& job : running) job.get();
  }
}

class WholeShow {
 public:
  WholeShow(const std::string& size, const std::string& fps) : size(size), fps(fps) {
    const Result run = RunCapture("--size " + size + " --fps " + fps + " --manifest " + Quoted(dir.path() / "whole.txt"));
    EXPECT_EQ(run.status, 0) << run.output;
    std::string error;
    EXPECT_TRUE(ReadManifest((dir.path() / "whole.txt").string(), &manifest, &error)) << error;
    for (const ManifestFrame& frame : manifest.frames) byIndex[frame.index] = frame;
  }

  // Compares a range capture from `from` seconds, `seconds` long, with the whole show's frames.
  void ExpectRangeSame(double from, double seconds, const std::string& what) const {
    const fs::path path = dir.path() / ("range_" + std::to_string(from) + ".txt");
    const Result run = RunCapture("--size " + size + " --fps " + fps + " --from " + std::to_string(from) + " --to " +
                           std::to_string(from + seconds) + " --manifest " + Quoted(path));
    ASSERT_EQ(run.status, 0) << what << ": " << run.output;
    Manifest range;
    std::string error;
    ASSERT_TRUE(ReadManifest(path.string(), &range, &error)) << error;
    ASSERT_FALSE(range.frames.empty()) << what;
    for (const ManifestFrame& frame : range.frames) {
      const auto whole = byIndex.find(frame.index);
      ASSERT_NE(whole, byIndex.end()) << what << ": frame " << frame.index;
      EXPECT_EQ(frame, whole->second) << what << " (from " << from << " s): frame " << frame.index << " of "
                                      << frame.segment;
    }
  }

  // Compares the single frame `--segment NAME --time T` with the whole show's frame there.
  void ExpectSingleFrameSame(const ManifestFrame& expected, double time, const std::string& what) const {
    const fs::path png = dir.path() / (expected.segment + "_" + std::to_string(expected.segmentFrame) + ".png");
    const Result run = RunCapture("--size " + size + " --fps " + fps + " --segment " + expected.segment + " --time " +
                           std::to_string(time) + " --png " + Quoted(png));
    ASSERT_EQ(run.status, 0) << what << ": " << run.output;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadKeptFrame(png.string(), manifest.width, manifest.height, &rgb)) << what;
    EXPECT_EQ(HashBytes(rgb.data(), rgb.size()), expected.hash)
        << what << ": " << expected.segment << " at " << time << " s (show frame " << expected.index << ")";
  }

  // The segment's frame on screen at `seconds` of its time.
  const ManifestFrame& At(const std::string& segment, double seconds) const {
    const auto k = static_cast<int64_t>(seconds * manifest.rate.PerSecond());
    for (const ManifestFrame& frame : manifest.frames)
      if (frame.segment == segment && frame.segmentFrame == k) return frame;
    ADD_FAILURE() << segment << " has no frame at " << seconds << " s";
    return manifest.frames.front();
  }
  double Seconds(const ManifestFrame& frame) const { return manifest.rate.Seconds(frame.index); }
  double SegmentSeconds(const ManifestFrame& frame) const { return manifest.rate.Seconds(frame.segmentFrame); }

  const Manifest& Frames() const { return manifest; }

 private:
  TempDir dir;
  std::string size, fps;
  Manifest manifest;
  std::map<int64_t, ManifestFrame> byIndex;
};

// Moments inside the effects that carry pixels from frame to frame, in seconds of their segment
// (T = 9.125 s in rows 1–6, 5.625 s from row 7 on; a montage tile lasts T / 4).
// Scene 9 from about 3 s on carries every earlier frame's reflection (its drops are drawn with the
// previous one), so a capture there draws most of the row: those moments are single frames only
// (the ranges from the first two montage tiles' starts draw the same chain).
const struct Moment {
  const char* segment;
  double seconds;
  const char* what;
  bool range = true;
} Moments[] = {
    {"scene1", 20.0, "scene 1's cut dissolve (2 T - 0.1 … 2.5 T)"},
    {"scene2", 0.5, "scene 2 dissolving out of scene 1's frozen last picture"},
    {"scene2", 11.3, "scene 2's cut crossfade (T … 1.5 T)"},
    {"scene5", 10.6, "scene 5's beat dissolve (the first half of its second beat)"},
    {"scene6", 6.5, "scene 6's first cut dissolve (4.9 … 8 s)"},
    {"scene6", 25.5, "scene 6's closing trail (from 2.5 T)"},
    {"scene7", 17.4, "scene 7's beat echo (the first quarter of the fourth beat)"},
    {"scene8", 7.0, "scene 8's frame-history trail (T … 1.5 T)"},
    {"scene8", 9.0, "scene 8's first cut dissolve (1.5 T - 0.2 … 1.75 T)"},
    {"scene9", 6.5, "scene 9's first cut dissolve (T - 0.1 … 1.5 T)"},
    {"scene9", 41.0, "scene 9 late, its reflection carried from frame to frame", false},
    {"montage8", 0.5, "the second montage tile's crossfade", false},
    {"montage7", 0.7, "the beam chamber's echo in its montage tile"},
    {"fade", 0.7, "the fade"},
};

TEST(CaptureSeek, RangesAndSingleFramesFromAnywhereMatchTheWholeShow) {
  const WholeShow show("160x120", "8");
  ASSERT_FALSE(show.Frames().frames.empty());
  std::vector<std::function<void()>> jobs;
  // Ranges of a second from every segment's first frame: every montage tile change among them.
  for (const ManifestFrame& frame : show.Frames().frames) {
    if (frame.segmentFrame != 0 || frame.index == 0) continue;
    jobs.push_back([&show, frame] { show.ExpectRangeSame(show.Seconds(frame), 1.0, frame.segment + "'s start"); });
  }
  // Ranges and single frames inside every effect that carries pixels; the single frame's time
  // halfway between two frames means the earlier one.
  for (const Moment& moment : Moments) {
    const ManifestFrame& frame = show.At(moment.segment, moment.seconds);
    if (moment.range)
      jobs.push_back([&show, &frame, moment] { show.ExpectRangeSame(show.Seconds(frame), 1.0, moment.what); });
    jobs.push_back([&show, &frame, moment] {
      show.ExpectSingleFrameSame(frame, show.SegmentSeconds(frame) + 0.5 / 8, moment.what);
    });
  }
  // Single frames at a few segments' first frames.
  for (const char* segment : {"scene9", "montage7", "fade", "end"})
    for (const ManifestFrame& frame : show.Frames().frames)
      if (frame.segment == segment && frame.segmentFrame == 0)
        jobs.push_back([&show, frame] { show.ExpectSingleFrameSame(frame, 0, frame.segment + "'s first frame"); });
  RunAll(jobs);
}

// At the show's own size: a moment in each of rows 7, 8 and 9 and a montage tile, at a low rate
// so that the whole show is quick to capture.
TEST(CaptureSeek, AtFullSizeMomentsInTheLastRowsAndTheMontageMatchTheWholeShow) {
  const WholeShow show("800x600", "1");
  ASSERT_FALSE(show.Frames().frames.empty());
  std::vector<std::function<void()>> jobs;
  for (const auto& [segment, seconds] : {std::pair{"scene7", 17.0}, {"scene8", 9.0}, {"scene9", 41.0}, {"montage5", 1.0}}) {
    const ManifestFrame& frame = show.At(segment, seconds);
    jobs.push_back([&show, &frame] { show.ExpectSingleFrameSame(frame, show.SegmentSeconds(frame), frame.segment); });
  }
  RunAll(jobs);
}

// A single frame's time must lie within its segment: from 0 to its last frame's time (scene 1's
// at 8 frames a second is 36.5 s, the fade's 1.5 s).
TEST(CaptureSeek, ASingleFrameOutsideItsSegmentIsRefused) {
  TempDir dir;
  for (const char* options : {"--segment scene1 --time 37", "--segment fade --time 1.6", "--segment end --time 99"}) {
    const Result run = RunCapture(std::string("--size 32x24 --fps 8 ") + options + " --png " + Quoted(dir.path() / "f.png"));
    EXPECT_EQ(run.status, 2) << options;
    EXPECT_NE(run.output.find("is outside"), std::string::npos) << options << ": " << run.output;
    EXPECT_FALSE(fs::exists(dir.path() / "f.png")) << options;
  }
}

}  // namespace
