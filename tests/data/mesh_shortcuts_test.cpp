// The two meshes recomputed every frame with faster arithmetic than their formulas leave every byte
// of every frame as it was: the meadow's ground and the colonnade's terrace (TerrainMesh::Reshape,
// SpeedSwitch.terrainReshapeFromTables) and the beam chamber's floor and ceiling (FogGridMesh::AddBeamFog,
// SpeedSwitch.beamFogFromTables), drawn through the scenes' own code with each shortcut on and off at the show's
// 800 × 600, compared byte for byte (RGBA).
//
// Both hand OpenGL arrays of doubles, which Mesa turns into floats before drawing. The doubles of
// the two ways differ in the last bits in nearly every frame, the floats only rarely, and a frame in
// which every float handed to OpenGL is the same cannot differ. So the frames that prove anything are
// the ones where a float differs: each of them is listed below, and the test asserts that the floats
// still differ there, so that it cannot silently stop covering the case.
//
// How the times were found: a sweep over every frame time the show's clock can give (whole
// milliseconds, t = ms × 0.001) comparing the floats of the two ways as the scenes compute them.
// - Meadow after 2 T (18 251 … 36 500 ms, 18 250 frames): 101 frames with one height one float step
//   apart; listed are the 19 where that vertex lies inside the picture (all 101 drew the same bytes).
// - Beam chamber (0 … 45 001 ms, fog after the columns' shadows): 15 frames with one fog coordinate
//   one float step apart, all listed; its montage replay: 1 frame of 1 408, listed.
// - The colonnade's terrace, Reshape(0, 0) once in its set-up: doubles differ, no float does today;
//   its frame is drawn once all the same.
// A handful of ordinary times go with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_segments.h"
#include "assets/catalogue.h"
#include "assets/mesh_fog_grid.h"
#include "assets/mesh_terrain.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "platform/scaled_framebuffer.h"
#include "render/screen_effects.h"
#include "scenes/beam_chamber.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr int kShowWidth = 800, kShowHeight = 600;

// Frame times in a segment, in the show clock's milliseconds, and which of them hand OpenGL a
// different float with the shortcut off.
struct Stretch {
  const char* segment;
  std::vector<int> ordinary;
  std::vector<int> differing;
};

// One frame as drawn, with the floats the mesh under test handed OpenGL for it.
struct Shot {
  int ms;
  Frame frame;
  std::vector<float> handed;
};

using HandedFloats = std::function<std::vector<float>()>;

void AppendAsFloats(const std::vector<double>& values, std::vector<float>& out) {
  for (double v : values) out.push_back(static_cast<float>(v));
}

// Grid01's positions and texture coordinates as the driver draws them.
std::vector<float> TerrainFloats() {
  std::vector<float> floats;
  AppendAsFloats(Grid01->positions, floats);
  AppendAsFloats(Grid01->texCoords, floats);
  return floats;
}

// The fog coordinates of the chamber's floor and ceiling as the driver draws them.
std::vector<float> ChamberFogFloats() {
  std::vector<float> floats;
  AppendAsFloats(Grid02->fog, floats);
  AppendAsFloats(Grid03->fog, floats);
  return floats;
}

class MeshShortcutsTest : public ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    std::string error;
    ASSERT_TRUE(framebuffer.Create(kShowWidth, kShowHeight, &error)) << error;
  }

  void TearDown() override {
    SpeedSwitch.terrainReshapeFromTables = true;
    SpeedSwitch.beamFogFromTables = true;
    framebuffer.Destroy();
    // The screen copies back at the fixture's size, for the tests that read them whole.
    ScreenWidth = ViewportWidth = Width;
    ScreenHeight = ViewportHeight = Height;
    glViewport(0, 0, Width, Height);
    CopyFrameInto(ScreenCopyA);
    CopyFrameInto(ScreenCopyB);
  }

  // The stretch's frames in time order as the show draws them at 800 × 600, each read back with the
  // floats `handed` reads off the mesh after it; `beforeFrame` runs before each frame.
  static std::vector<Shot> Play(const Stretch& stretch, const HandedFloats& handed,
                                const std::function<void()>& beforeFrame = [] {}) {
    StartFresh(kShowWidth, kShowHeight);

    std::vector<int> times = stretch.ordinary;
    times.insert(times.end(), stretch.differing.begin(), stretch.differing.end());
    std::sort(times.begin(), times.end());
    const ShowSegment& segment = *FindSegment(stretch.segment);
    std::vector<Shot> shots;
    EnterSegment(segment);
    for (int ms : times) {
      beforeFrame();
      DrawSegmentFrame(segment, ms * 0.001);  // as the show's clock gives it
      shots.push_back({ms, ReadFrame(kShowWidth, kShowHeight), handed()});
    }
    LeaveSegment(segment);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return shots;
  }

  // Every frame the same byte for byte; at the differing times the floats really differ.
  static void ExpectSameFrames(const Stretch& stretch, const std::vector<Shot>& fast, const std::vector<Shot>& plain) {
    ASSERT_EQ(fast.size(), plain.size());
    const std::set<int> differing(stretch.differing.begin(), stretch.differing.end());
    for (size_t i = 0; i < fast.size(); ++i) {
      const int ms = fast[i].ms;
      SCOPED_TRACE(std::string(stretch.segment) + " at " + std::to_string(ms) + " ms");
      if (differing.count(ms)) {
        ASSERT_EQ(fast[i].handed.size(), plain[i].handed.size());
        EXPECT_NE(fast[i].handed, plain[i].handed) << "the floats no longer differ: the frame proves nothing";
      }
      EXPECT_TRUE(fast[i].frame == plain[i].frame)
          << "differs by up to " << MaxDifference(fast[i].frame, plain[i].frame);
    }
  }

  // Consecutive frames of a stretch differ: real moving pictures, not one repeated frame.
  static void ExpectMovingPictures(const std::vector<Shot>& shots) {
    size_t changes = 0;
    for (size_t i = 1; i < shots.size(); ++i) changes += shots[i].frame != shots[i - 1].frame;
    EXPECT_GT(changes, shots.size() * 3 / 4);
  }

  platform::ScaledFramebuffer framebuffer;
};

TEST_F(MeshShortcutsTest, TerrainReshapeLeavesTheMeadowAndTheTerraceAsTheyWere) {
  // 18 200 ms, just before the cut at 2 T = 18 250 ms, freezes the high view the cut dissolves
  // from (to 2.5 T = 22 812 ms), as the show does; 36 450 ms lies in the meadow's last 0.1 s.
  const Stretch meadow{"scene1",
                       {18200, 19000, 25000, 30000, 36450},
                       {20626, 21265, 22309, 22749, 24589, 24803, 28893, 28914, 29240, 29242,
                        29406, 31040, 31120, 31491, 31618, 32222, 33343, 34158, 34574}};
  const Stretch terrace{"scene2", {15000}, {}};

  SpeedSwitch.terrainReshapeFromTables = true;
  const std::vector<Shot> fast = Play(meadow, TerrainFloats);
  const std::vector<Shot> fastTerrace = Play(terrace, TerrainFloats);
  SpeedSwitch.terrainReshapeFromTables = false;
  const std::vector<Shot> plain = Play(meadow, TerrainFloats);
  const std::vector<Shot> plainTerrace = Play(terrace, TerrainFloats);

  ExpectMovingPictures(fast);
  ExpectSameFrames(meadow, fast, plain);
  ExpectSameFrames(terrace, fastTerrace, plainTerrace);
}

TEST_F(MeshShortcutsTest, BeamFogLeavesTheChamberAsItWas) {
  const Stretch chamber{"scene7",
                        {1000, 10000, 20000, 44000},
                        {8472, 11104, 12291, 13378, 17700, 23194, 25668, 26412, 26428, 26722, 30701,
                         31385, 35129, 39191, 42309}};
  // The montage replay at 33.75 s + l, after its dissolve: l = 1 379 ms is the chamber's 35 129 ms,
  // drawn in its tile.
  const Stretch replay{"montage7", {1300}, {1379}};
  // Each frame as the show draws it after a frame outside the beat echo (the echo's first frame
  // doubles the live picture), so no frame depends on the one drawn before it.
  const auto echoNotPrimed = [] { BeamChamberScene::EchoPrimed = 0; };

  SpeedSwitch.beamFogFromTables = true;
  const std::vector<Shot> fast = Play(chamber, ChamberFogFloats, echoNotPrimed);
  const std::vector<Shot> fastReplay = Play(replay, ChamberFogFloats, echoNotPrimed);
  SpeedSwitch.beamFogFromTables = false;
  const std::vector<Shot> plain = Play(chamber, ChamberFogFloats, echoNotPrimed);
  const std::vector<Shot> plainReplay = Play(replay, ChamberFogFloats, echoNotPrimed);

  ExpectMovingPictures(fast);
  ExpectSameFrames(chamber, fast, plain);
  ExpectSameFrames(replay, fastReplay, plainReplay);
}

}  // namespace
