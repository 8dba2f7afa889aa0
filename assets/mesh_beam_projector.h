// BeamProjector: the spinning three-axis light frame of the beam chamber. Six beams run both ways
// along the frame's three axes; AngleToNearestBeam says how far a point lies from the nearest one,
// and FogGridMesh::AddBeamFog turns that into the floor's and ceiling's darkness.
#pragma once

struct BeamFrame;

class BeamProjector {
 public:
  double x = 0, y = 0, z = 0;     // position; meaningful after the first SetPose
  double a1 = 0, a2 = 0, a3 = 0;  // frame angles A, B, C in radians (the lamp's cones follow them)

  // position := (x, y, z); angles := (−2 × phase, 3 × phase, 2 × phase).
  void SetPose(double newX, double newY, double newZ, double phase);

  // An angle-like measure in radians between the direction from the position to the point and the
  // nearest of the six beams: per axis π/2 − tan(direction cosine), so 0.0134 on an axis, π/2 at
  // right angles, 3.1282 opposite; values above π − halfAngle fold back to π minus themselves (the
  // opposite beam). Callers pass halfAngle 0.6 and treat results above 0.6 as outside every beam.
  double AngleToNearestBeam(double px, double py, double pz, double halfAngle) const;

  // The frame axes for the current angles (AddBeamFog computes them once per grid).
  BeamFrame Frame() const;
};

// The rows of the frame's rotation and their squared lengths.
struct BeamFrame {
  double axis[3][3];
  double length2[3];

  // AngleToNearestBeam for this frame, with the position (x, y, z) of the projector.
  double AngleToNearestBeam(double x, double y, double z, double px, double py, double pz,
                            double halfAngle) const;
};
