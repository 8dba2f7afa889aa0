#include <iterator>

#include "app/scene.h"
#include "scenes/scenes.h"

namespace {

// Row k plays scene k. Durations are in units of the T in force when the row starts (9.125 s for
// rows 1–6, 5.625 s from row 7); MontageStart values are read during the montage, when T = 5.625.
// Written without a bound: the compiler counts the rows.
constexpr Scene Rows[] = {
    {"scene1", MeadowScene::Setup, MeadowScene::Render, MeadowScene::Teardown, MeadowScene::ResetFlags, 4, 1.0},
    {"scene2", ColonnadeScene::Setup, ColonnadeScene::Render, ColonnadeScene::Teardown, ColonnadeScene::ResetFlags, 3, 0.0},
    {"scene3", EntranceScene::Setup, EntranceScene::Render, GalleryTeardown, EntranceScene::ResetFlags, 8, 1.0},
    {"scene4", MirrorHallScene::Setup, MirrorHallScene::Render, GalleryTeardown, MirrorHallScene::ResetFlags, 2, 1.0},
    {"scene5", StairHallScene::Setup, StairHallScene::Render, StairHallScene::Teardown, StairHallScene::ResetFlags, 4, 1.0},
    {"scene6", UndergroundScene::Setup, UndergroundScene::Render, UndergroundScene::Teardown, UndergroundScene::ResetFlags, 3, 1.0},
    {"scene7", BeamChamberScene::Setup, BeamChamberScene::Render, BeamChamberScene::Teardown, BeamChamberScene::ResetFlags, 8, 6.0},
    {"scene8", GearMachineScene::Setup, GearMachineScene::Render, GearMachineScene::Teardown, GearMachineScene::ResetFlags, 8, 2.0},
    {"scene9", WaterTempleScene::Setup, WaterTempleScene::Render, WaterTempleScene::Teardown, WaterTempleScene::ResetFlags, 8, 6.0},
};
static_assert(std::size(Rows) == SceneCount, "the timeline has one row per scene");

}  // namespace

const Scene (&SceneTimeline)[SceneCount] = Rows;

void ResetAllSceneFlags() {
  for (const Scene& scene : SceneTimeline) scene.ResetFlags();
}
