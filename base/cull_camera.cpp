#include "base/cull_camera.h"

// Until a scene draws: at the origin looking down −z, the OpenGL default view.
CullCameraRecord CullCamera = {0, 0, 0, 0, 0, -1};

void SetCullCamera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY,
                   double targetZ) {
  CullCamera = {eyeX, eyeY, eyeZ, targetX - eyeX, targetY - eyeY, targetZ - eyeZ};
}
