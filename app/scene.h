// The scene interface and the fixed timeline of nine scenes.
//
// A scene is four free functions and two timing values. The main loop calls Setup once, Render(t)
// on every frame with non-decreasing t (seconds since the scene began; in the montage it starts
// near MontageStart), then Teardown once. Render clears what it needs and never swaps.
//
// A scene file has one shape: its placements as named constants in its header, Setup, Render(t)
// ending in the overlays it draws only while InMainRun is set, Teardown, and the one-shot flags its
// description names, which ResetFlags puts back to their values at program start.
//
// What a scene may assume and must leave. OpenGL state is not saved between scenes: each Setup
// sets what its scene needs and each Teardown undoes only part of it, so some state flows from
// one scene to the next on purpose. At Setup a scene finds, and after its Teardown it leaves:
//   - no OpenGL error pending;
//   - the model-view matrix current; the model-view, projection and texture stacks at depth 1;
//     the texture matrix the identity;
//   - lighting, fog and the stencil test off; the depth test and 2D texturing on; rectangle
//     texturing off (the screen effects turn it on only inside themselves);
//   - Brightness 1, the current colour white and the default projection (45°, the screen's
//     aspect, near 0.1, far 256), except where a scene's description leaves its fade's last
//     Brightness or colour, or its last projection, for the next scene to set (scene 2 leaves
//     Brightness near 0 and scene 3 sets its own); the contract test's table names each such row.
// What flows on purpose and is not reset: light 0 enabled from scene 3 on, the separate specular
// colour, shininess 50, colour material (off after scene 7), the lights' positions, attenuations
// and colours (scene 6 puts LightA's diffuse back to white and turns LightB off), the blend
// function, the bound textures, the capture latch and ScreenCopyA (a scene may open dissolving
// out of the previous scene's frozen last picture). A scene relies on none of these unless its
// own description says so.
//
// tests/data/timeline_contract_test.cpp walks every row of SceneTimeline and checks the list above.
#pragma once
#include <cstddef>

struct Scene {
  const char* name;            // "scene1" … "scene9": used by the capture tool and its log
  void (*Setup)();
  void (*Render)(double t);
  void (*Teardown)();
  // Puts the scene's one-shot flags and the state it keeps across frames and runs back to their
  // program-start values (tests and repeated captures in one process).
  void (*ResetFlags)();
  int durationUnits;           // length in the main timeline, in units of TimeUnit
  double montageStartUnits;    // scene time at which the montage replay begins, in units of T
};

constexpr size_t SceneCount = 9;
// A reference to the list app/timeline.cpp writes without a bound, so that the compiler counts its
// rows and a short list fails to build.
extern const Scene (&SceneTimeline)[SceneCount];

// Every scene's ResetFlags, in timeline order.
void ResetAllSceneFlags();
