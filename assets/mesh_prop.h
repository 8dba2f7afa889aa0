// PropMesh: columns, studs, spheres, trees and other props, drawn as quads and skipped before they
// reach OpenGL when their origin lies behind the eye or (optionally) outside a 45° cone around the
// view axis.
#pragma once
#include "assets/mesh_draw.h"
#include "assets/mesh_file.h"

// The view test's second half: objects behind the eye are always skipped; with the cone test on,
// also those more than 45° off the view direction.
enum class ConeTest : bool { Off = false, On = true };

class PropMesh : public MeshData {
 public:
  // Reads MeshDirectory() + fileName (layout with normals); a bad file leaves an empty mesh.
  bool Load(const char* fileName);
  // Draws the quads (normal array only when `withNormals`) if OriginInCullView(coneTest).
  void DrawCulled(MeshNormals withNormals, ConeTest coneTest) const;
};

// The view test of DrawCulled, on the current model-view and projection matrices: the local
// origin is projected to the window, then unprojected with the camera-only matrix that CullCamera
// describes, giving its world position O. With d = O − eye: false when direction · d < 0
// (behind the eye, whatever coneTest says); with coneTest also false when the angle between
// direction and d exceeds π/4. Because CullCamera's rotation cancels out, the decision is that of
// the origin in the eye space of the current matrix, for any valid look-at CullCamera holds.
bool OriginInCullView(ConeTest coneTest);
