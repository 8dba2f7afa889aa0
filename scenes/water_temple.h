// The water temple's placements and its camera path, for its tests and the data checks. The
// scene's Setup, Render, Teardown and ResetFlags are declared with the others in scenes/scenes.h.
// The scene keeps no state between frames.
#pragma once

namespace WaterTempleScene {

// ---- Where things stand ----------------------------------------------------------------------
// The temple's centre is the origin. A floor disc and a ceiling disc of IntroFlor00, radius 1.2,
// fans of 64 segments.
constexpr double DiscRadius = 1.2;
constexpr int DiscSegments = 64;
constexpr double FloorDiscY = -0.5, CeilingDiscY = 0.5;
// Step00 rings just outside the discs: below the floor disc and, 1.1 higher, above the ceiling's.
constexpr double LowerStepY = -0.55, StepGap = 1.1;
// Intro00, the outer floor and (drawn again higher) the outer ceiling.
constexpr double OuterFloorY = -0.6, OuterCeilingY = 0.6;
// Five Column00 at half size, on a circle of radius 1.5 in that half-size frame (0.75 in the
// temple), each turned 72° further about +y.
constexpr int ColumnCount = 5;
constexpr double ColumnScale = 0.5;
constexpr double ColumnCircle = 1.5;
// Bath00 flattened into the basin, standing on the floor disc; its second copy, 1% smaller, marks
// the water's pixels in the stencil.
constexpr double BasinY = -0.44;
constexpr double BasinScaleXZ = 0.425, BasinScaleY = 0.06;
constexpr double BasinInnerScale = 0.99;
// The water surface's level; the reflection is rendered from its centre.
constexpr double WaterY = -0.4;

// ---- The camera ------------------------------------------------------------------------------
// The eye at scene time t: two shots approaching along +z (cuts at T and 2 T), a circle of radius
// 1 about the basin until 4 T, then a glide across the temple above the water. The pieces do not
// join: each cut is covered by a dissolve.
double PoolCamX(double t);
double PoolCamY(double t);
double PoolCamZ(double t);

// The turn, in degrees, of the reflection image for a view direction with horizontal part
// (dx, dz): the angle between +z and (dx, 0, dz), positive when (0, 0, 1) × (dx, 0, dz) points
// up (dx > 0), otherwise negative.
double ReflectionHeading(double dx, double dz);

}  // namespace WaterTempleScene
