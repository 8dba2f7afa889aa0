// Every fast path of the show, in one record. Each one draws or computes less and leaves every
// byte of every frame as it was. All on in the show; a test or a bench turns one off to draw the
// long way and compare (tests/data/open_air_shortcuts_test.cpp, tests/data/mesh_shortcuts_test.cpp,
// tests/gl/sprite_footprint_test.cpp, tests/data/scenes_galleries_test.cpp), and
// `tharnovelle-capture --no-speed-switches` turns them all off, so that the whole show can be
// captured both ways and the manifests compared (tests/data/capture_test.cpp).
//
// A switch earns its place by saving at least 5 % of the frames it acts on. The figures (800 x 600,
// two cores, taskset -c 2,3): the open-air ones and the ground's from bench_open_air_shortcuts
// --paired (each frame drawn both ways back to back, two rounds), the beam chamber's from
// bench_scenes_beams_gears run alternately with and without --no-speed-switches, the meshes'
// processor time from bench_mesh_frame_cost, the captions' from toggled runs (docs/scenes.md,
// docs/toolkit.md). Measured and dropped, their code gone: the far dome's stencil mark laid by the
// clear (2 %), the crossfade's first pass replacing the frame (1–2 %), the flare drawn with the
// fog off (1–2 %).
// Every field is a bool: TurnOffSpeedSwitches clears the record's bytes, so a new switch is
// turned off with the rest without being named there.
#pragma once

struct SpeedSwitches {
  // Meadow and colonnade (scenes/sky.h): DrawSky lays only the cloud domes' depth and marks the
  // stencil; the geometry under a SkyCover clears the marks it covers and
  // DrawCloudsWhereSkyShows fills the clouds into what is left. Leaves out the two textured,
  // blended full-screen dome passes where geometry covers them: 14–16 % of the meadow's frame,
  // 21–23 % of the colonnade's.
  bool cloudsOnlyWhereSkyShows = true;
  // Crossfade (render/screen_effects.h): from d = 1 on, over the whole window with a black clear
  // colour, the sum is the live frame itself, so the copy and its two full-screen passes are left
  // out (about 4 ms a frame at 800 x 600): 15–20 % of the colonnade's frame, whose opening
  // dissolve leaves it running settled for most of the row.
  bool settledCrossfadeLeftOut = true;
  // The sun flare's last large disc has colour 0 and adds nothing, but cannot be left out
  // (llvmpipe draws the run of quads by how far its vertices reach): it is drawn as a quad with no
  // area across its two extreme corners. 12–16 % of the colonnade's frame, 6–7 % of its montage
  // replay's, 2–4 % of the meadow's.
  bool blackDiscsWithoutArea = true;
  // Captions (render/sprite_footprint.h): DrawSpriteStack's layers go through a scissor round the
  // window footprint of their lit texels; black texels added at GL_ONE, GL_ONE add exactly 0.
  // "2026" at twice the size: 2.85 to 1.51 units of processor time a frame at 49.5 s; the
  // entrance's median frame 2.12 to 1.89 units (11 %).
  bool spriteStackScissor = true;
  // Meadow ground and colonnade terrace (assets/mesh_terrain.h): TerrainMesh::Reshape joins
  // per-frame and per-vertex parts of the waves from kept sines and tables instead of six library
  // sines and cosines per vertex: 270–420 µs against 1 960–2 160 µs of the show's thread a frame;
  // 3 % of the meadow's row, which reshapes the ground only in its second half (after 2 T), so
  // about 6 % of those frames.
  bool terrainReshapeFromTables = true;
  // Beam chamber floor and ceiling (assets/mesh_fog_grid.h): FogGridMesh::AddBeamFog settles most
  // vertices outside every beam without a tangent and takes the one it needs from TableTangent,
  // instead of AngleToNearestBeam per vertex: the grids' fog takes 1.1–1.7 ms a frame with it
  // (AddBeamFog about 0.6 of them), 11.7–13.3 ms without; the chamber's median frame 3.41 and
  // 3.17 units with it, 3.53 and 3.57 without (alternate runs: 3–12 %, 8 % on average).
  bool beamFogFromTables = true;
  // The preparation (app/renderer_warmup.h): every segment of the show drawn once behind the
  // progress bar into the hidden window, and every piece of state it touched put back, so that
  // no row's first frame pays for llvmpipe generating the code of the state it meets first.
  // Leaves out that compilation at the cuts: the entrance's first frame 6.2 → 3.0 units with
  // Mesa's disk cache warm, 47 → 3.2 with it off (the underground gate's 31.5 → 1.7), for 0.28 s
  // more preparation with the cache warm and 2.45 s with it off (bench_show_segments --cold,
  // bench_startup, bench_realtime; 2 cores; docs/realtime.md).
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
