// The studs and the knob on a door leaf, shared by the entrance's doors and the stair hall's.
#pragma once

// Two columns of 16 at x = 0.05 and 0.95 of the leaf, 0.125 apart from y = 0.0625; the knob at
// (0.8, 1).
constexpr int StudsPerColumn = 16;
constexpr double StudInset = 0.05, StudColumnGap = 0.9, StudSpacing = 0.125, KnobX = 0.8, KnobY = 1;

// In the leaf's frame (x 0 … 1 across, y 0 … 2 up): Sphere00 up the hinge side and down the other,
// then Sphere01 as the knob, each cone-tested, with the current texture and lighting. Leaves the
// model-view matrix as it was.
void DrawDoorStuds();
