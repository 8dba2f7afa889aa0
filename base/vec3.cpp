/*
 * Vector products and lengths in doubles; Length and AngleCosine both go through the six-component
 * Dot.
 */
#include "base/vec3.h"

#include <cmath>

// Order matters: x × y gives +z, y × x gives -z.
Vec3 Cross(Vec3 u, Vec3 v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

double Dot(double ux, double uy, double uz, double vx, double vy, double vz) {
  return ux * vx + uy * vy + uz * vz;
}

double Dot(Vec3 u, Vec3 v) { return Dot(u.x, u.y, u.z, v.x, v.y, v.z); }

double AngleCosine(Vec3 u, Vec3 v) {
  const double uu = u.x * u.x + u.y * u.y + u.z * u.z;
  const double vv = v.x * v.x + v.y * v.y + v.z * v.z;
  return Dot(u, v) / std::sqrt(uu * vv);
}

double Length(Vec3 u) { return std::sqrt(Dot(u, u)); }

Vec3 Normalised(Vec3 u) {
  const double length = Length(u);
  // A NaN length fails this test too and gives the zero vector.
  return length > 1e-12 ? u * (1.0 / length) : Vec3{};
}
