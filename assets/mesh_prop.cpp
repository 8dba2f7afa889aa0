#include "assets/mesh_prop.h"

#include <cmath>

#include "assets/mesh_draw.h"
#include "base/cull_camera.h"
#include "base/settings.h"

bool PropMesh::Load(const char* fileName) {
  return LoadMeshFile(fileName, MeshLayout::WithNormals, *this);
}

void PropMesh::DrawCulled(MeshNormals withNormals, ConeTest coneTest) const {
  if (!OriginInCullView(coneTest)) return;
  DrawMeshArrays(*this, GL_QUADS, withNormals == MeshNormals::On);
}

bool OriginInCullView(ConeTest coneTest) {
  const GLint viewport[4] = {0, 0, static_cast<GLint>(ScreenWidth),
                             static_cast<GLint>(ScreenHeight)};
  GLdouble modelView[16], projection[16], camera[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);

  const CullCameraRecord& c = CullCamera;
  glPushMatrix();
  glLoadIdentity();
  gluLookAt(c.eyeX, c.eyeY, c.eyeZ, c.eyeX + c.directionX, c.eyeY + c.directionY,
            c.eyeZ + c.directionZ, 0, 1, 0);
  glGetDoublev(GL_MODELVIEW_MATRIX, camera);
  glPopMatrix();

  GLdouble wx = 0, wy = 0, wz = 0;
  // Start from the eye itself: if a projection fails (an origin in the eye's plane has w = 0),
  // d stays 0, the dot product is 0 and the cone angle is undefined, so the object is drawn.
  GLdouble ox = c.eyeX, oy = c.eyeY, oz = c.eyeZ;
  if (gluProject(0, 0, 0, modelView, projection, viewport, &wx, &wy, &wz) == GL_TRUE)
    gluUnProject(wx, wy, wz, camera, projection, viewport, &ox, &oy, &oz);
  const double dx = ox - c.eyeX, dy = oy - c.eyeY, dz = oz - c.eyeZ;

  const double dot = c.directionX * dx + c.directionY * dy + c.directionZ * dz;
  if (dot < 0) return false;
  if (coneTest == ConeTest::On) {
    const double directionLength2 =
        c.directionX * c.directionX + c.directionY * c.directionY + c.directionZ * c.directionZ;
    const double angle = std::acos(dot / std::sqrt(directionLength2 * (dx * dx + dy * dy + dz * dz)));
    // A NaN angle (rounding past ±1, or d = 0) compares false: drawn.
    if (angle > 0.7853981633974483) return false;
  }
  return true;
}
