// Vec3: three doubles and the few operations the scenes, the particle spray, the water and the
// data forge's mesh builders use.
#pragma once

struct Vec3 {
  double x = 0, y = 0, z = 0;

  Vec3() = default;
  constexpr Vec3(double x, double y, double z) : x(x), y(y), z(z) {}
  // Overwrites the three components in place.
  void Set(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }
};

// Component-wise arithmetic, each component on its own: (u + v).x is u.x + v.x, nothing more.
constexpr Vec3 operator+(Vec3 u, Vec3 v) { return {u.x + v.x, u.y + v.y, u.z + v.z}; }
constexpr Vec3 operator-(Vec3 u, Vec3 v) { return {u.x - v.x, u.y - v.y, u.z - v.z}; }
constexpr Vec3 operator-(Vec3 u) { return {-u.x, -u.y, -u.z}; }
constexpr Vec3 operator*(Vec3 u, double k) { return {u.x * k, u.y * k, u.z * k}; }
constexpr Vec3 operator*(double k, Vec3 u) { return u * k; }

// u × v.
Vec3 Cross(Vec3 u, Vec3 v);
// u · v, given as six components (callers often have them loose).
double Dot(double ux, double uy, double uz, double vx, double vy, double vz);
double Dot(Vec3 u, Vec3 v);
// Cosine of the angle between u and v: u · v / sqrt(|u|² × |v|²). One square root of the product,
// not the product of two roots, so results match to the last bit. Zero-length vectors divide by
// zero; no caller passes one.
double AngleCosine(Vec3 u, Vec3 v);
// |u| = sqrt(u · u).
double Length(Vec3 u);
// u × (1 / |u|), or (0, 0, 0) for a vector too short to have a direction (|u| ≤ 1e-12).
Vec3 Normalised(Vec3 u);
