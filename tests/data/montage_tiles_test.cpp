// Every montage tile, from one table: each replay draws only inside its tile (the rest of the
// screen stays black), fills the tile with its scene, runs with the montage's time unit and no
// fade. Drawn after the tile's own dissolve (0.875 × T/4 ≈ 1.23 s), which mixes in the tile
// before; the first tile, the water temple's, has none before it and is drawn earlier too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "tests/support/show_fixture.h"

namespace {

constexpr double kMontageT = 5.625;  // TimeUnit during the montage

struct TileCase {
  int k;                      // tile k replays row 9 − k
  const char* scene;
  std::vector<double> times;  // l, seconds into the tile
  int darkAllowed;            // black pixels allowed inside the tile (of 160 × 120)
};

// The open-air replays and the water temple's cover their tiles entirely; the halls leave dark
// corners in some frames, so up to a tenth of the tile may be black there.
constexpr int kTenthOfTile = ShowTest::Width / 2 * ShowTest::Height / 2 / 10;
const TileCase kTiles[] = {
    {0, "water temple", {0.75 * kMontageT / 4, kMontageT / 4}, 0},
    {1, "gear machine", {1.25}, kTenthOfTile},
    {2, "beam chamber", {1.25}, kTenthOfTile},
    {3, "underground", {1.25}, kTenthOfTile},
    {4, "stair hall", {1.25}, kTenthOfTile},
    {5, "mirror hall", {1.25}, kTenthOfTile},
    {6, "entrance", {1.25}, kTenthOfTile},
    {7, "colonnade", {1.25}, 0},
    {8, "meadow", {1.25}, 0},
};

void PrintTo(const TileCase& tile, std::ostream* out) { *out << "tile " << tile.k << ", " << tile.scene; }

class MontageTilesTest : public ShowTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(MontageTilesTest, ReplayFillsItsTileAndNothingElse) {
  const TileCase& tile = GetParam();
  ASSERT_GT(1.25, 0.875 * kMontageT / 4);
  EnterMontageTile(tile.k);
  for (double l : tile.times) {
    SCOPED_TRACE(std::string(tile.scene) + ", l " + std::to_string(l));
    const Frame frame = DrawTile(tile.k, l);
    EXPECT_DOUBLE_EQ(TimeUnit, kMontageT);
    EXPECT_EQ(Brightness, 1.0) << "no fade in the replays";
    const TileLight light = CountTileLight(frame, Width, MontageTileRect(tile.k, Width, Height));
    EXPECT_EQ(light.outsideLit, 0);
    EXPECT_LE(light.insideDark, tile.darkAllowed);
    EXPECT_GT(light.insideMean, 20) << "the scene is drawn in the tile";
  }
  LeaveMontageTile(tile.k);
}

INSTANTIATE_TEST_SUITE_P(EveryTile, MontageTilesTest, ::testing::ValuesIn(kTiles),
                         [](const ::testing::TestParamInfo<TileCase>& info) {
                           return "tile" + std::to_string(info.param.k);
                         });

}  // namespace
