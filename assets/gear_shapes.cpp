#include "assets/gear_shapes.h"

#include <cmath>

#include "base/frame_pixels.h"

namespace {

// OpenGL immediate mode, for compiling a display list.
// Notes the list's last normal and texture coordinate.
class GlShapeSink : public ShapeSink {
 public:
  explicit GlShapeSink(ShapeList& list) : list(list) {
    list.hasNormal = list.hasTexCoord = false;
  }
  void Begin(GLenum primitive) override { glBegin(primitive); }
  void End() override { glEnd(); }
  void Normal(double x, double y, double z) override {
    glNormal3d(x, y, z);
    list.hasNormal = true;
    list.lastNormal[0] = x;
    list.lastNormal[1] = y;
    list.lastNormal[2] = z;
  }
  void TexCoord(double s, double t) override {
    glTexCoord2d(s, t);
    list.hasTexCoord = true;
    list.lastTexCoord[0] = s;
    list.lastTexCoord[1] = t;
  }
  void Vertex(double x, double y, double z) override { glVertex3d(x, y, z); }

 private:
  ShapeList& list;
};

// sin θk and cos θk with θk = 2π k / n. k is taken modulo n, so the closing points of a loop
// repeat the opening ones bit for bit.
struct Angle {
  double s, c;
  Angle(int k, int n) {
    const double theta = 2 * 3.141592653589793 * (k % n) / n;
    s = std::sin(theta);
    c = std::cos(theta);
  }
};

// A point on a flat face: texture coordinate (x, y).
void FacePoint(ShapeSink& sink, double radius, const Angle& a, double z) {
  const double x = radius * a.s, y = radius * a.c;
  sink.TexCoord(x, y);
  sink.Vertex(x, y, z);
}

// A point on a side face: texture coordinate (x, z).
void SidePoint(ShapeSink& sink, double radius, const Angle& a, double z) {
  const double x = radius * a.s, y = radius * a.c;
  sink.TexCoord(x, z);
  sink.Vertex(x, y, z);
}

// A side quad between two angles: back radius, front radius at `from`, then at `to`, listed
// back, front, front, back.
void SideQuad(ShapeSink& sink, double back, double front, double backRadius, double frontRadius,
              const Angle& from, const Angle& to) {
  SidePoint(sink, backRadius, from, back);
  SidePoint(sink, frontRadius, from, front);
  SidePoint(sink, frontRadius, to, front);
  SidePoint(sink, backRadius, to, back);
}

// A radial side quad at one angle: outer back, outer front, inner front, inner back.
void FlankQuad(ShapeSink& sink, double back, double front, double backRadius, double frontRadius,
               double ratio, const Angle& at) {
  SidePoint(sink, backRadius, at, back);
  SidePoint(sink, frontRadius, at, front);
  SidePoint(sink, ratio * frontRadius, at, front);
  SidePoint(sink, ratio * backRadius, at, back);
}

// One toothed disc face: n triangles from the centre, full radius on odd segments.
void GearFace(ShapeSink& sink, double radius, double rootRatio, double z, double normalZ, int n) {
  sink.Begin(GL_TRIANGLES);
  sink.Normal(0, 0, normalZ);
  for (int k = 0; k < n; ++k) {
    const double rim = (k % 2 == 1) ? radius : rootRatio * radius;
    sink.TexCoord(0, 0);
    sink.Vertex(0, 0, z);
    FacePoint(sink, rim, Angle(k, n), z);
    FacePoint(sink, rim, Angle(k + 1, n), z);
  }
  sink.End();
}

// One face of the ring gear: per tooth pair the rim band and the tooth band, as quads.
void RingGearFace(ShapeSink& sink, double radius, double toothRatio, double z, double normalZ,
                  int n) {
  sink.Begin(GL_QUADS);
  sink.Normal(0, 0, normalZ);
  for (int k = 1; k <= n; k += 2) {
    const Angle a0(k, n), a1(k + 1, n), a2(k + 2, n);
    FacePoint(sink, radius, a0, z);
    FacePoint(sink, 1.1 * radius, a0, z);
    FacePoint(sink, 1.1 * radius, a1, z);
    FacePoint(sink, radius, a1, z);
    FacePoint(sink, toothRatio * radius, a1, z);
    FacePoint(sink, 1.1 * radius, a1, z);
    FacePoint(sink, 1.1 * radius, a2, z);
    FacePoint(sink, toothRatio * radius, a2, z);
  }
  sink.End();
}

}  // namespace

void EmitGear(ShapeSink& sink, double R, double F, double r, double thickness, int n) {
  if (n < 1) return;  // no segments, no shape
  const double back = -thickness / 2, front = thickness / 2;
  const double p = (R - F) / R;
  GearFace(sink, R, r, back, -1, n);
  GearFace(sink, F, r, front, 1, n);

  sink.Begin(GL_QUADS);
  for (int k = 1; k <= n; k += 2) {
    const Angle a0(k, n), a1(k + 1, n), a2(k + 2, n);
    sink.Normal(a0.s, a0.c, p);  // tooth top
    SideQuad(sink, back, front, R, F, a0, a1);
    sink.Normal(a1.c, -a1.s, p);  // flank at θk+1
    FlankQuad(sink, back, front, R, F, r, a1);
    sink.Normal(-a1.c, a1.s, p);  // flank at θk+2
    FlankQuad(sink, back, front, R, F, r, a2);
    sink.Normal(a1.s, a1.c, p);  // tooth root
    SideQuad(sink, back, front, r * R, r * F, a1, a2);
  }
  sink.End();
}

void EmitRingGear(ShapeSink& sink, double R, double F, double r, double thickness, int n) {
  if (n < 1) return;  // no segments, no shape
  const double back = -thickness / 2, front = thickness / 2;
  const double p = (R - F) / R;

  // Outer rim. The front texture coordinate's s is 1.1 F / r × sin θ, the back one's 1.1 R × sin θ
  // (without the ratio): the rim keeps that mapping.
  sink.Begin(GL_QUAD_STRIP);
  for (int k = 0; k <= n; ++k) {
    const Angle a(k, n);
    sink.Normal(a.s, a.c, p);
    sink.TexCoord(1.1 * F / r * a.s, front);
    sink.Vertex(1.1 * F * a.s, 1.1 * F * a.c, front);
    sink.TexCoord(1.1 * R * a.s, back);
    sink.Vertex(1.1 * R * a.s, 1.1 * R * a.c, back);
  }
  sink.End();

  RingGearFace(sink, R, r, back, -1, n);
  RingGearFace(sink, F, r, front, 1, n);

  sink.Begin(GL_QUADS);
  for (int k = 1; k <= n; k += 2) {
    const Angle a0(k, n), a1(k + 1, n), a2(k + 2, n);
    sink.Normal(-a0.s, -a0.c, -p);  // gap floor
    SideQuad(sink, back, front, R, F, a0, a1);
    sink.Normal(-a1.c, a1.s, -p);  // flank at θk+1
    FlankQuad(sink, back, front, R, F, r, a1);
    sink.Normal(a1.c, -a1.s, -p);  // flank at θk+2
    FlankQuad(sink, back, front, R, F, r, a2);
    sink.Normal(-a1.s, -a1.c, -p);  // tooth tip
    SideQuad(sink, back, front, r * R, r * F, a1, a2);
  }
  sink.End();
}

void EmitRing(ShapeSink& sink, double outer, double inner, double thickness, int n) {
  if (n < 1) return;  // no segments, no shape
  const double back = -thickness / 2, front = thickness / 2;
  // The two walls: one normal per pair, back point then front point.
  for (int wall = 0; wall < 2; ++wall) {
    const double radius = wall == 0 ? outer : inner;
    const double outward = wall == 0 ? 1 : -1;
    sink.Begin(GL_QUAD_STRIP);
    for (int k = 0; k <= n; ++k) {
      const Angle a(k, n);
      sink.Normal(outward * a.s, outward * a.c, 0);
      SidePoint(sink, radius, a, back);
      SidePoint(sink, radius, a, front);
    }
    sink.End();
  }
  // The two faces: one normal per strip, outer point then inner point.
  for (int face = 0; face < 2; ++face) {
    const double z = face == 0 ? back : front;
    sink.Begin(GL_QUAD_STRIP);
    sink.Normal(0, 0, face == 0 ? -1 : 1);
    for (int k = 0; k <= n; ++k) {
      const Angle a(k, n);
      FacePoint(sink, outer, a, z);
      FacePoint(sink, inner, a, z);
    }
    sink.End();
  }
}

void ShapeList::BuildGear(double backRadius, double frontRadius, double rootRatio,
                          double thickness, int segments) {
  GlShapeSink sink(*this);
  name = glGenLists(1);
  glNewList(name, GL_COMPILE);
  EmitGear(sink, backRadius, frontRadius, rootRatio, thickness, segments);
  glEndList();
}

void ShapeList::BuildRingGear(double backRadius, double frontRadius, double toothRatio,
                              double thickness, int segments) {
  GlShapeSink sink(*this);
  name = glGenLists(1);
  glNewList(name, GL_COMPILE);
  EmitRingGear(sink, backRadius, frontRadius, toothRatio, thickness, segments);
  glEndList();
}

void ShapeList::BuildRing(double outerRadius, double innerRadius, double thickness, int segments) {
  GlShapeSink sink(*this);
  name = glGenLists(1);
  glNewList(name, GL_COMPILE);
  EmitRing(sink, outerRadius, innerRadius, thickness, segments);
  glEndList();
}

void ShapeList::Call() const {
  if (FramePixelsWanted) return glCallList(name);
  // An empty primitive where the list would draw, so that a capture's pixel tracking sees a draw.
  glBegin(GL_TRIANGLES);
  glEnd();
  if (hasNormal) glNormal3d(lastNormal[0], lastNormal[1], lastNormal[2]);
  if (hasTexCoord) glTexCoord2d(lastTexCoord[0], lastTexCoord[1]);
}

void ShapeList::Release() {
  glDeleteLists(name, 1);
  name = 0;
}

