// The gear machine's placements, its camera path, its greetings and the state it keeps across
// frames and runs, for its tests and the replay. The scene's Setup, Render, Teardown and
// ResetFlags are declared with the others in scenes/scenes.h.
#pragma once

namespace GearMachineScene {

// ---- Where things stand ----------------------------------------------------------------------
// The room: a box of ±8 scaled by (2, 1.2, 2), so its walls stand at x, z = ±16 and its floor and
// ceiling at y = ∓9.6, every face turned inward, lined with GreetsWalls00.
constexpr double RoomHalfSize = 8;
constexpr double RoomScaleXZ = 2, RoomScaleY = 1.2;
// The main shaft's bevel gear at y = −1, the horizontal shafts and the ring gears at y = −0.75,
// the ring gears at x = ±2.5; the gimbal's centre at y = 5, its outer ring 3 units across.
constexpr double MainGearY = -1;
constexpr double DriveShaftY = -0.75;
constexpr double RingGearX = 2.5;
constexpr double GimbalY = 5;
// The greetings stand in the plane z = 0 through the gimbal's centre, their baselines at y = 4.6.
constexpr double GreetingBaselineY = 4.6;

// ---- Camera ----------------------------------------------------------------------------------
// The eye at scene time t (T the current TimeUnit): a sequence of shots cut at 0.5 T, T, 1.5 T,
// 2.5 T and 6 T, ending just above the gimbal's centre.
double GearCamX(double t);
double GearCamY(double t);
double GearCamZ(double t);

// ---- Greetings -------------------------------------------------------------------------------
// One greeting per half time unit from 2.5 T, each inside its open window.
struct Greeting {
  double fromUnits, toUnits;  // the open window, in T after 2.5 T
  const char* text;
  double x;                   // where the text starts (it runs toward −x), at GreetingBaselineY, z = 0
  double scaleX, scaleY, scaleZ;
  bool scaled;                // false: drawn without a scale
};
constexpr int GreetingCount = 6;
extern const Greeting Greetings[GreetingCount];
// The greeting whose open window contains t, or null (also at every window's exact boundary).
const Greeting* GreetingAt(double t);

// ---- State ----------------------------------------------------------------------------------
// The machine's turning θ(t) = (t − SpinStart) × SpinRate; every rotation of the machine is a
// multiple of θ in degrees. Both are set from t before 2.5 T and kept after it, so from 2.5 T the
// rate stays what the last earlier frame set; they persist across both runs of the scene.
// SpinRate starts at 1, SpinStart at 0.
extern double SpinRate;
extern double SpinStart;

}  // namespace GearMachineScene
