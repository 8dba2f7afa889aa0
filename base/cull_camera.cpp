#include "base/cull_camera.h"

// Until a scene draws: at the origin looking down −z, the OpenGL default view.
CullCameraRecord CullCamera = {0, 0, 0, 0, 0, -1};
