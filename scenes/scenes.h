// The nine scenes' operations, one namespace per scene file. The timeline (app/timeline.cpp)
// is the only user.
#pragma once

#define THARNOVELLE_DECLARE_SCENE(ns) \
  namespace ns {                      \
  void Setup();                       \
  void Render(double t);              \
  void Teardown();                    \
  void ResetFlags();                  \
  }

THARNOVELLE_DECLARE_SCENE(MeadowScene)        // scene 1
THARNOVELLE_DECLARE_SCENE(ColonnadeScene)     // scene 2
THARNOVELLE_DECLARE_SCENE(EntranceScene)      // scene 3
THARNOVELLE_DECLARE_SCENE(MirrorHallScene)    // scene 4
THARNOVELLE_DECLARE_SCENE(StairHallScene)     // scene 5
THARNOVELLE_DECLARE_SCENE(UndergroundScene)   // scene 6
THARNOVELLE_DECLARE_SCENE(BeamChamberScene)   // scene 7
THARNOVELLE_DECLARE_SCENE(GearMachineScene)   // scene 8
THARNOVELLE_DECLARE_SCENE(WaterTempleScene)   // scene 9

#undef THARNOVELLE_DECLARE_SCENE

// Scenes 3 and 4 share one teardown: lighting off and Brightness back to 1.
void GalleryTeardown();
