// The underground gate's placements, its camera path and its one-shot flag, for its tests, the
// data checks and the forge. The scene's Setup, Render, Teardown and ResetFlags are declared with
// the others in scenes/scenes.h.
#pragma once
#include <cstdint>

namespace UndergroundScene {

// ---- Where things stand ----------------------------------------------------------------------
// The lamp hangs from a pivot on top of the frame at z = 20: a rod 2 long, then the bulb (Sphere00
// × 4) and its shade (Cone00 × (2, 0.4, 2)); the red light hangs 2 below the pivot on an arm of its
// own that swings the other way, three times as far.
constexpr double LampPivotY = -1.8, LampPivotZ = 20;
constexpr double LampRodLength = 2, LampRodThickness = 0.2;
constexpr double BulbScale = 4;
constexpr double ShadeScaleXZ = 0.5, ShadeScaleY = 0.1;  // on top of the bulb's scale
constexpr double LampSwingDegrees = 20, LampLightSwingDegrees = -60;
// Seven wooden frames, z = 12, 14, … 24: posts (Cylinder00 × (2, 4, 2)) at x = ±2 from the floor
// to y = −2, a cross beam of the same size along x at y = −2.
constexpr int FrameCount = 7;
constexpr double FirstFrameZ = 12, FrameSpacing = 2;
constexpr double FrameBeamY = -2, FramePostX = 2, FramePostDrop = 2;
constexpr double FrameScaleXZ = 2, FrameScaleY = 4;
// The end wall at z = 24 and its doorway x ∈ [−1, 1], y ∈ [−6, −4], cut out with the stencil.
constexpr double EndWallZ = 24;
constexpr double DoorwayHalfWidth = 1, DoorwayBottom = -6, DoorwayTop = -4;
// The portcullis stands in the doorway just behind the wall, its origin the doorway's centre; it
// rises 0.25 a second from 2 T on, without limit. Seven bars of Cylinder02 (2 long) across, four
// along, studs (Sphere01) at their 28 crossings, 0.25 apart.
constexpr double GateY = -5, GateZ = 24.1;
constexpr double GateRisePerSecond = 0.25;
constexpr double GateRiseStartUnits = 2;
constexpr double GateBarSpacing = 0.25;
// The sign (Logo) on the end wall above the doorway, a hair in front of it.
constexpr double SignZ = 23.98, SignHalfWidth = 1, SignBottom = -3.5, SignTop = -2.5;
// Beyond the gate: 11 pairs of Column01 × 2 at x = ±2, centred at y = −5, z = 26, 28, … 46.
constexpr int PassageColumnPairs = 11;
constexpr double PassageColumnX = 2, PassageColumnY = -5;
constexpr double FirstPassageColumnZ = 26, PassageColumnSpacing = 2, PassageColumnScale = 2;

// ---- The camera path -------------------------------------------------------------------------
// The eye moves along (0, PathY(t), PathZ(t)); the two hard cuts at 5 and 13 s are hidden by
// dissolves. Between them the camera looks around and down (LookAroundStart < t < LookAroundEnd).
constexpr double LookAroundStart = 5, LookAroundEnd = 13;
constexpr double RunAccelerationUnits = 2.5;  // from 2.5 T the run along the floor accelerates
// 3; from 5 s 3 − (t − 5)/4 (3 at exactly 5); from 13 s −5 (3 at exactly 13).
double PathY(double t);
// t − 4; from 5 s 16 + t/4; from 13 s t − 1; from 2.5 T on b (b + 1) + 2.5 T − 1, b = t − 2.5 T.
double PathZ(double t);

// Draws the gate risen 0.25 × s (s: seconds since it started to rise, 0 before) in the current
// model-view frame, whose origin is the doorway's centre.
void DrawPortcullis(double s);

// ---- State ----------------------------------------------------------------------------------
// Set at the end of the first frame of the closing trail; until then the trail adds nothing.
// Never cleared in a run.
extern uint8_t TrailPrimed;

}  // namespace UndergroundScene
