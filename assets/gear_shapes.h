// ShapeList: a gear wheel, a ring gear or a flat ring generated in code and compiled once into an
// OpenGL display list. The shapes carry their own normals and texture coordinates; nothing else
// goes into the list (no colour, material, texture binding or matrix change).
//
// Common rules: θk = 2π k / segments; points are (radius sin θ, radius cos θ, z), so angle 0
// points along +y; the back face is at z = −thickness/2, the front at +thickness/2. Texture
// coordinates are the vertex's (x, y) on flat faces and (x, z) on side faces. P = (R − F) / R is
// the z component of outward side normals (0 for a straight gear, positive for a bevel gear) and
// −P that of inward ones.
#pragma once
#include <cstdint>

#include "base/gl.h"

// Where the builders send their geometry: OpenGL immediate mode while a list is compiled, or a
// recorder in the tests.
class ShapeSink {
 public:
  virtual ~ShapeSink() = default;
  virtual void Begin(GLenum primitive) = 0;
  virtual void End() = 0;
  virtual void Normal(double x, double y, double z) = 0;
  virtual void TexCoord(double s, double t) = 0;
  virtual void Vertex(double x, double y, double z) = 0;
};

// Outside teeth: n/2 teeth at full radius on the odd segments, gaps at rootRatio × radius on the
// even ones. frontRadius < backRadius makes a bevel gear.
void EmitGear(ShapeSink& sink, double backRadius, double frontRadius, double rootRatio,
              double thickness, int segments);
// Inside teeth reaching toothRatio × radius, the rim's outside at 1.1 × radius.
void EmitRingGear(ShapeSink& sink, double backRadius, double frontRadius, double toothRatio,
                  double thickness, int segments);
// A thick washer: outer and inner walls, back and front faces, four closed quad strips.
void EmitRing(ShapeSink& sink, double outerRadius, double innerRadius, double thickness,
              int segments);

struct ShapeList {
  uint32_t name = 0;  // the display list
  // What calling the list leaves besides its pixels: the last normal and texture coordinate it
  // gives (OpenGL keeps them as the current ones), recorded while it is built.
  bool hasNormal = false, hasTexCoord = false;
  double lastNormal[3] = {0, 0, 0};
  double lastTexCoord[2] = {0, 0};

  // Each builder takes a fresh list name and compiles the shape into it; nothing is drawn.
  void BuildGear(double backRadius, double frontRadius, double rootRatio, double thickness,
                 int segments);
  void BuildRingGear(double backRadius, double frontRadius, double toothRatio, double thickness,
                     int segments);
  void BuildRing(double outerRadius, double innerRadius, double thickness, int segments);
  // glCallList(name). In a frame whose pixels nothing reads (FramePixelsWanted cleared) it only
  // leaves what the list leaves, with an empty primitive in its place.
  void Call() const;
  void Release();     // glDeleteLists(name, 1)
};
