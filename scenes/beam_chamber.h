// The beam chamber's placements, its camera and lamp paths and the state it keeps across frames
// and runs, for its tests, the data checks and the replay. The scene's Setup, Render, Teardown and
// ResetFlags are declared with the others in scenes/scenes.h.
#pragma once
#include <cstdint>

namespace BeamChamberScene {

// ---- Where things stand ----------------------------------------------------------------------
// Two rows of nine Column01 at x = −1 and x = +1, one at z = 4 − k for k = 0 … 8, each drawn at
// its place with the mesh centred on y = 0: they stand on the floor grid Grid02 (y = −0.5) and
// carry the ceiling grid Grid03 (y = 0.5). The grids' column shadows (FogGridMesh) assume exactly
// these columns.
constexpr double ColumnRowX = 1;
constexpr int ColumnsPerRow = 9;
constexpr double FirstColumnZ = 4;  // column k stands at z = FirstColumnZ − k

// The camera and the lamp hang at y = 0, half-way between floor and ceiling. During the opening
// dolly zoom (f < 2π) the eye pulls in from z = −16 to z = −2.5 while the view angle widens from
// 7.41° to 45°, so the lamp at the origin keeps its size: the visible height at DollyNearDistance
// is that of the base angle.
constexpr double DollyNearDistance = 2.5;
constexpr double DollyFarDistance = 16;
constexpr double DollyBaseAngle = 45;
constexpr double StandZ = -2.5;  // the eye's z before the orbit (CamZ for f < 7)

// ---- Motion ----------------------------------------------------------------------------------
// The scene phase: f = 1.275 t.
constexpr double PhasePerSecond = 1.275;

// Camera and lamp paths in f: still before f = 7, easing in quadratically until f = 11, then
// steady; the pieces meet at f = 11. The lamp runs on the line z = x / 2 between (−4, 0, −2) and
// (4, 0, 2), crossing both column rows.
double CamX(double f);
double CamZ(double f);
double LampX(double f);
double LampZ(double f);
double LampSpin(double f);

// The beat kick p = cos(2π t / T)^75: +1 on every beat, −1 half-way between beats, near 0
// elsewhere. `f` is the scene phase, `unit` the time unit T.
double BeatKick(double f, double unit);
// x^n by repeated squaring (n ≥ 0).
double PowerBySquaring(double x, unsigned n);

// ---- State ----------------------------------------------------------------------------------
// How far the eye is moved back along −z for the dolly zoom; written by every frame before use.
extern double DollyOffset;
// Set while the beat echo's previous frame left its picture in the bound screen copy; kept across
// frames and across both runs of the scene, 0 at program start.
extern uint8_t EchoPrimed;

}  // namespace BeamChamberScene
