// Vec3: three doubles and the few operations the scenes, the particle spray and the water use.
#pragma once

struct Vec3 {
  double x = 0, y = 0, z = 0;

  Vec3() = default;
  Vec3(double x, double y, double z) : x(x), y(y), z(z) {}
  // Overwrites the three components in place.
  void Set(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
};

// u × v.
Vec3 Cross(Vec3 u, Vec3 v);
// u · v, given as six components (callers often have them loose).
double Dot(double ux, double uy, double uz, double vx, double vy, double vz);
double Dot(Vec3 u, Vec3 v);
// Cosine of the angle between u and v: u · v / sqrt(|u|² × |v|²). One square root of the product,
// not the product of two roots, so results match to the last bit. Zero-length vectors divide by
// zero; no caller passes one.
double AngleCosine(Vec3 u, Vec3 v);
