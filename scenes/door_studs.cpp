/*
 * Draws a leaf's studs by stepping one running matrix up and down the columns, then the knob from
 * the restored matrix.
 */
#include "scenes/door_studs.h"

#include "assets/catalogue.h"
#include "assets/mesh_prop.h"
#include "base/gl.h"

void DrawDoorStuds() {
  glPushMatrix();
  // Starts half a step low because the loop moves before drawing: −0.0625 + 0.125 = 0.0625.
  glTranslated(StudInset, -StudSpacing / 2, 0);
  for (int i = 0; i < StudsPerColumn; ++i) {  // up the hinge side
    glTranslated(0, StudSpacing, 0);
    Sphere00->DrawCulled(MeshNormals::On, ConeTest::On);
  }
  glTranslated(StudColumnGap, 0, 0);
  // Draws before moving, as the matrix is already at the top stud's height, y = 1.9375.
  for (int i = 0; i < StudsPerColumn; ++i) {  // down the other side
    Sphere00->DrawCulled(MeshNormals::On, ConeTest::On);
    glTranslated(0, -StudSpacing, 0);
  }
  glPopMatrix();
  glPushMatrix();
  glTranslated(KnobX, KnobY, 0);
  Sphere01->DrawCulled(MeshNormals::On, ConeTest::On);
  glPopMatrix();
}
