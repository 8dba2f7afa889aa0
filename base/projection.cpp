/*
 * Both other routines go through SetPerspectiveProjection, which replaces the projection matrix.
 */
#include "base/projection.h"

#include <cmath>

#include "base/gl.h"
#include "base/settings.h"

void SetPerspectiveProjection(double angle, double aspect) {
  glMatrixMode(GL_PROJECTION);
  // gluPerspective multiplies the current matrix, so without this reset successive projections
  // would pile up.
  glLoadIdentity();
  gluPerspective(angle, aspect, 0.1, 256.0);
  glMatrixMode(GL_MODELVIEW);
}

void SetDefaultProjection() { SetPerspectiveProjection(45.0, ScreenWidth / ScreenHeight); }

// With a = 2, b = 1 and a base of 90°, tan 45° × 2 gives about 126.87°.
double SetScaledProjection(double a, double b, double baseAngle) {
  // 2 atan(tan(B/2) · a/b) in degrees; the constants are π/360 and 360/π.
  const double angle = std::atan2(std::tan(baseAngle * 0.008726646259971648) * (a / b), 1.0) * 114.59155902616465;
  SetPerspectiveProjection(angle, ScreenWidth / ScreenHeight);
  return angle;
}
