// CullCamera: the camera of the frame being drawn, as the scene set it with
// gluLookAt(eye, eye + direction, up (0, 1, 0)). Every scene writes it at the start of each frame,
// before drawing; PropMesh::DrawCulled, the sun flare and some scene effects read it.
#pragma once

struct CullCameraRecord {
  double eyeX, eyeY, eyeZ;        // eye position
  double directionX, directionY, directionZ;  // view direction, not necessarily normalised
};

extern CullCameraRecord CullCamera;
