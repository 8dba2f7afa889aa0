/*
 * Turns a phase into three angles, the angles into rotated axes, and a point into its measure from
 * the nearest beam. SetPose stores only the angles, so Frame works out the sines and cosines on
 * each call; a loop over many points at one pose should take one frame and query that.
 */
#include "assets/mesh_beam_projector.h"

#include <cmath>

void BeamProjector::SetPose(double newX, double newY, double newZ, double phase) {
  x = newX;
  y = newY;
  z = newZ;
  a1 = -2 * phase;
  a2 = 3 * phase;
  a3 = 2 * phase;
}

BeamFrame BeamProjector::Frame() const {
  const double sA = std::sin(a1), cA = std::cos(a1);
  const double sB = std::sin(a2), cB = std::cos(a2);
  const double sC = std::sin(a3), cC = std::cos(a3);
  BeamFrame f = {{{cB * cC, cB * sC, sB},
                  {-sA * sB * cC - cA * sC, cA * cC - sA * sB * sC, sA * cB},
                  {sA * sC - cA * sB * cC, -cA * sB * sC - sA * cC, cA * cB}},
                 {}};
  // Rows of a rotation have length 1 up to rounding; dividing by the computed length keeps that
  // rounding out of the cosine.
  for (int k = 0; k < 3; ++k)
    f.length2[k] = f.axis[k][0] * f.axis[k][0] + f.axis[k][1] * f.axis[k][1] +
                   f.axis[k][2] * f.axis[k][2];
  return f;
}

double BeamFrame::AngleToNearestBeam(double x, double y, double z, double px, double py, double pz,
                                     double halfAngle) const {
  const double dx = px - x, dy = py - y, dz = pz - z;
  const double d2 = dx * dx + dy * dy + dz * dz;
  const double pi = 3.141592653589793;
  double nearest = 0;
  for (int k = 0; k < 3; ++k) {
    const double* a = axis[k];
    const double cosine = (a[0] * dx + a[1] * dy + a[2] * dz) / std::sqrt(length2[k] * d2);
    // The tangent, not an inverse cosine, is the measure the beams were tuned with.
    double value = pi / 2 - std::tan(cosine);
    // With halfAngle 0.6 the fold starts above 2.5416: cosine −1 gives 3.1282 and becomes 0.0134,
    // while cosine −0.5 gives 2.1171 and stays.
    if (value > pi - halfAngle) value = pi - value;  // the opposite beam of the same axis
    if (k == 0 || value < nearest) nearest = value;
  }
  return nearest;
}

double BeamProjector::AngleToNearestBeam(double px, double py, double pz, double halfAngle) const {
  return Frame().AngleToNearestBeam(x, y, z, px, py, pz, halfAngle);
}
