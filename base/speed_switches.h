// Every fast path of the show, in one record. Each one draws or computes less and leaves every
// byte of every frame as it was. All on in the show; a test or a bench turns one off to draw the
// long way and compare (tests/data/open_air_shortcuts_test.cpp, tests/data/mesh_shortcuts_test.cpp,
// tests/gl/screen_effects_test.cpp, tests/gl/sprite_footprint_test.cpp), and
// `tharnovelle-capture --no-speed-switches` turns them all off, so that the whole show can be
// captured both ways and the manifests compared (tests/data/capture_test.cpp).
//
// A switch earns its place by saving at least 5 % of its scene's frame; the figures are from
// bench_open_air_shortcuts --paired (800 x 600, each frame drawn both ways back to back),
// bench_mesh_frame_cost and the galleries' toggled runs (docs/scenes.md, docs/toolkit.md).
// Every field is a bool: TurnOffSpeedSwitches clears the record's bytes, so a new switch is
// turned off with the rest without being named there.
#pragma once

struct SpeedSwitches {
  // Meadow and colonnade (scenes/sky.h): DrawSky lays only the cloud domes' depth and marks the
  // stencil; the geometry under a SkyCover clears the marks it covers and
  // DrawCloudsWhereSkyShows fills the clouds into what is left. Leaves out the two textured,
  // blended full-screen dome passes where geometry covers them: 13–15 % of the meadow's frame,
  // 18–22 % of the colonnade's.
  bool cloudsOnlyWhereSkyShows = true;
  // With cloudsOnlyWhereSkyShows: the frame's stencil clear lays the far dome's mark and its pass
  // is left out (the far dome passes the cleared depth on every pixel, and the near dome then
  // overwrites all its depth). Saves one full-screen dome pass: 1–2 % paired, about 0.3 units
  // (10 %) of the meadow in alternating runs of whole builds.
  bool farDomeMarkedByClear = true;
  // Crossfade (render/screen_effects.h): from d = 1 on, over the whole window with a black clear
  // colour, the sum is the live frame itself, so the copy and its two full-screen passes are left
  // out (about 4 ms a frame at 800 x 600): 12–14 % of the colonnade's frame.
  bool settledCrossfadeLeftOut = true;
  // Crossfade: over a frame cleared to 0 in every channel, across the whole window, the first
  // pass replaces the frame instead of being added to the clear: the clear and the blend's reads
  // left out. 0.6–1.0 ms (3 %) of the meadow's dissolve frames.
  bool firstCrossfadePassReplaces = true;
  // The flare's sprites lie at eye depth 0, where exponential fog from the fragment's depth has a
  // factor of exactly 1: they are drawn with the fog off. 2–4 % of the open-air frames.
  bool flareWithoutFog = true;
  // A flare disc of colour 0 adds nothing but cannot be left out (llvmpipe draws the run of quads
  // by how far its vertices reach): it is drawn as a quad with no area across its two extreme
  // corners. 3–5 % of the meadow's frame, up to 12 % of the colonnade's when paired.
  bool blackDiscsWithoutArea = true;
  // Captions (render/sprite_footprint.h): DrawSpriteStack's layers go through a scissor round the
  // window footprint of their lit texels; black texels added at GL_ONE, GL_ONE add exactly 0.
  // "2026" at twice the size: 2.85 to 1.51 units of processor time a frame at 49.5 s.
  bool spriteStackScissor = true;
  // Meadow ground and colonnade terrace (assets/mesh_terrain.h): TerrainMesh::Reshape joins
  // per-frame and per-vertex parts of the waves from kept sines and tables instead of six library
  // sines and cosines per vertex: 270–420 µs against 1 960–2 160 µs a frame on the show's thread.
  bool terrainReshapeFromTables = true;
  // Beam chamber floor and ceiling (assets/mesh_fog_grid.h): FogGridMesh::AddBeamFog settles most
  // vertices outside every beam without a tangent and takes the one it needs from TableTangent,
  // instead of AngleToNearestBeam per vertex: most of the 11.7–13.3 ms the grids' fog took a frame.
  bool beamFogFromTables = true;
  // The preparation (app/renderer_warmup.h): every segment of the show drawn once behind the
  // progress bar into the hidden window, and every piece of state it touched put back, so that
  // no row's first frame pays for llvmpipe generating the code of the state it meets first.
  // Off, those first frames pay again (measured in docs/realtime.md).
  bool rendererWarmUp = true;
  // Gear machine (scenes/gear_machine.cpp): its cylinders and spheres, one display list per
  // distinct gluCylinder / gluSphere call compiled in Setup (twelve), called instead of the
  // quadric sending every vertex one call at a time each frame: about 73,000 immediate-mode
  // vertices a frame left out. bench_gear_quadric_lists, 2 cores, 3 rounds each way: 17 % off the
  // montage tile's frame (1.72 against 2.15 units), only 2 % off the row's, whose calls go to the
  // renderer's vertex work for the gears and the greetings.
  bool gearQuadricsInLists = true;
};

// The switches the show runs with; all on.
extern SpeedSwitches SpeedSwitch;

// A record with every switch off: everything drawn and computed the long way.
SpeedSwitches NoSpeedSwitches();
// SpeedSwitch = NoSpeedSwitches().
void TurnOffSpeedSwitches();
// Every switch on, as the show starts.
void TurnOnSpeedSwitches();
