// The projection routines every scene and the window share.
#pragma once

// gluPerspective(angle, aspect, 0.1, 256) into a fresh projection matrix; model-view current after.
void SetPerspectiveProjection(double angle, double aspect);
// 45° projection with the screen's aspect, near 0.1, far 256.
void SetDefaultProjection();
// Projection whose vertical angle keeps the visible height at distance a the same as the base
// angle gives at distance b; returns the angle in degrees.
double SetScaledProjection(double a, double b, double baseAngle);
