// The scene interface and the fixed timeline of nine scenes.
//
// A scene is three free functions and two timing values. The main loop calls Setup once, Render(t)
// on every frame with non-decreasing t (seconds since the scene began; in the montage it starts
// near MontageStart), then Teardown once. Render clears what it needs and never swaps.
#pragma once
#include <cstddef>

struct Scene {
  const char* name;            // "scene1" … "scene9": used by the capture tool and its log
  void (*Setup)();
  void (*Render)(double t);
  void (*Teardown)();
  int durationUnits;           // length in the main timeline, in units of TimeUnit
  double montageStartUnits;    // scene time at which the montage replay begins, in units of T
};

constexpr size_t SceneCount = 9;
extern const Scene SceneTimeline[SceneCount];
