// The gear builders: what they emit (through a recording sink) and what the display lists draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "assets/gear_shapes.h"
#include "tests/support/gl_fixture.h"

namespace {

struct Emitted {
  double x, y, z;     // position
  double nx, ny, nz;  // current normal
  double s, t;        // current texture coordinate
  double radius() const { return std::hypot(x, y); }
};

struct Primitive {
  GLenum mode;
  std::vector<Emitted> vertices;
};

// Records what a builder emits, with the normal and texture coordinate current at each vertex.
class Recorder : public ShapeSink {
 public:
  std::vector<Primitive> primitives;
  void Begin(GLenum mode) override { primitives.push_back({mode, {}}); }
  void End() override { open = false; }
  void Normal(double x, double y, double z) override { normal = {x, y, z}; }
  void TexCoord(double s, double t) override { tex = {s, t}; }
  void Vertex(double x, double y, double z) override {
    primitives.back().vertices.push_back({x, y, z, normal[0], normal[1], normal[2], tex[0], tex[1]});
  }
  // Plays the recording back in immediate mode.
  void Replay() const {
    for (const Primitive& p : primitives) {
      glBegin(p.mode);
      for (const Emitted& v : p.vertices) {
        glNormal3d(v.nx, v.ny, v.nz);
        glTexCoord2d(v.s, v.t);
        glVertex3d(v.x, v.y, v.z);
      }
      glEnd();
    }
  }

 private:
  bool open = false;
  std::array<double, 3> normal{0, 0, 1};
  std::array<double, 2> tex{0, 0};
};

constexpr double kTolerance = 1e-12;

}  // namespace

TEST(GearShapes, GearFacesAndSides) {
  struct Case {
    double R, F, r, thickness;
    int n;
  };
  const Case cases[] = {
      {1, 0.5, 0.7, 0.5, 32}, {0.5, 0.25, 0.7, 0.25, 16}, {1, 1, 0.8, 0.75, 32},
      {0.5, 0.5, 0.8, 0.25, 16}, {0.75, 0.75, 0.8, 0.375, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gear " << c.R << " " << c.F << " " << c.n);
    Recorder rec;
    EmitGear(rec, c.R, c.F, c.r, c.thickness, c.n);
    ASSERT_EQ(rec.primitives.size(), 3u);
    const double P = (c.R - c.F) / c.R;

    // Two faces of n triangles: back at −thickness/2 facing −z, front at +thickness/2 facing +z.
    for (int face = 0; face < 2; ++face) {
      const Primitive& p = rec.primitives[face];
      const double radius = face == 0 ? c.R : c.F;
      const double z = (face == 0 ? -0.5 : 0.5) * c.thickness;
      EXPECT_EQ(p.mode, static_cast<GLenum>(GL_TRIANGLES));
      ASSERT_EQ(p.vertices.size(), 3u * c.n);
      int fullRadius = 0;
      for (size_t i = 0; i < p.vertices.size(); ++i) {
        const Emitted& v = p.vertices[i];
        EXPECT_EQ(v.z, z);
        EXPECT_EQ(v.nz, face == 0 ? -1 : 1);
        EXPECT_EQ(v.s, v.x);  // flat faces: (x, y)
        EXPECT_EQ(v.t, v.y);
        if (i % 3 == 0) {
          EXPECT_EQ(v.radius(), 0);  // the centre
        } else {
          const int k = static_cast<int>(i / 3);
          EXPECT_NEAR(v.radius(), k % 2 ? radius : c.r * radius, kTolerance);
          fullRadius += k % 2;
        }
      }
      EXPECT_EQ(fullRadius, c.n);  // n/2 teeth, two rim points each
    }
    // The first rim point of the back face is the root at angle 0, along +y.
    EXPECT_NEAR(rec.primitives[0].vertices[1].y, c.r * c.R, kTolerance);

    // Sides: n/2 teeth × 4 quads, every side normal with z = P, texture coordinates (x, z).
    const Primitive& sides = rec.primitives[2];
    EXPECT_EQ(sides.mode, static_cast<GLenum>(GL_QUADS));
    ASSERT_EQ(sides.vertices.size(), 16u * (c.n / 2));
    for (size_t q = 0; q < sides.vertices.size() / 4; ++q) {
      const Emitted* quad = &sides.vertices[4 * q];
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(quad[j].nz, P);
        EXPECT_EQ(quad[j].s, quad[j].x);
        EXPECT_EQ(quad[j].t, quad[j].z);
        EXPECT_EQ(quad[j].nx, quad[0].nx);  // one normal per quad
      }
      // Listed back, front, front, back.
      EXPECT_LT(quad[0].z, 0);
      EXPECT_GT(quad[1].z, 0);
      EXPECT_GT(quad[2].z, 0);
      EXPECT_LT(quad[3].z, 0);
      switch (q % 4) {
        case 0:  // tooth top at full radius, normal pointing out along the tooth's first angle
          EXPECT_NEAR(quad[0].radius(), c.R, kTolerance);
          EXPECT_NEAR(quad[1].radius(), c.F, kTolerance);
          EXPECT_NEAR(quad[0].nx * quad[0].x + quad[0].ny * quad[0].y, c.R, kTolerance);
          break;
        case 3:  // root at r × radius
          EXPECT_NEAR(quad[0].radius(), c.r * c.R, kTolerance);
          EXPECT_NEAR(quad[2].radius(), c.r * c.F, kTolerance);
          break;
        case 1:  // flank at θk+1: a radial quad, normal across its radius
          EXPECT_NEAR(quad[0].radius(), c.R, kTolerance);
          EXPECT_NEAR(quad[3].radius(), c.r * c.R, kTolerance);
          EXPECT_NEAR(quad[0].nx * quad[0].x + quad[0].ny * quad[0].y, 0, kTolerance);
          break;
        case 2:  // flank at θk+2: the opposite of the first flank's normal (both use θk+1)
          EXPECT_NEAR(quad[0].radius(), c.R, kTolerance);
          EXPECT_NEAR(quad[3].radius(), c.r * c.R, kTolerance);
          EXPECT_EQ(quad[0].nx, -quad[-4].nx);
          EXPECT_EQ(quad[0].ny, -quad[-4].ny);
          break;
      }
    }
  }
}

TEST(GearShapes, BevelAndStraightSideNormals) {
  Recorder bevel, straight;
  EmitGear(bevel, 1, 0.5, 0.7, 0.5, 32);
  EmitGear(straight, 1, 1, 0.8, 0.75, 32);
  for (const Emitted& v : bevel.primitives[2].vertices) EXPECT_EQ(v.nz, 0.5);
  for (const Emitted& v : straight.primitives[2].vertices) EXPECT_EQ(v.nz, 0);
  Recorder small;
  EmitGear(small, 0.5, 0.25, 0.7, 0.25, 16);
  EXPECT_EQ(small.primitives[2].vertices.size() / 16, 8u);  // 8 teeth
}

TEST(GearShapes, RingGearTeethPointInwards) {
  Recorder rec;
  EmitRingGear(rec, 2.15, 2.15, 0.925, 0.5, 96);
  ASSERT_EQ(rec.primitives.size(), 4u);

  const Primitive& rim = rec.primitives[0];
  EXPECT_EQ(rim.mode, static_cast<GLenum>(GL_QUAD_STRIP));
  ASSERT_EQ(rim.vertices.size(), 2u * 97);
  for (size_t i = 0; i < rim.vertices.size(); ++i) {
    const Emitted& v = rim.vertices[i];
    EXPECT_NEAR(v.radius(), 2.365, kTolerance);  // outer rim at 1.1 × radius
    EXPECT_EQ(v.z, i % 2 == 0 ? 0.25 : -0.25);    // front then back
    EXPECT_NEAR(v.nx * v.x + v.ny * v.y, 2.365, kTolerance);  // outward
  }
  // Front s = 1.1 F / r × sin θ, back s = 1.1 R × sin θ; t = z.
  const Emitted& front1 = rim.vertices[2];
  const Emitted& back1 = rim.vertices[3];
  const double sin1 = std::sin(2 * 3.141592653589793 / 96);
  EXPECT_NEAR(front1.s, 1.1 * 2.15 / 0.925 * sin1, kTolerance);
  EXPECT_NEAR(back1.s, 1.1 * 2.15 * sin1, kTolerance);
  EXPECT_EQ(front1.t, 0.25);
  EXPECT_EQ(back1.t, -0.25);

  for (int face = 1; face <= 2; ++face) {
    const Primitive& p = rec.primitives[face];
    EXPECT_EQ(p.mode, static_cast<GLenum>(GL_QUADS));
    EXPECT_EQ(p.vertices.size(), 48u * 2 * 4);
    for (const Emitted& v : p.vertices) {
      EXPECT_EQ(v.nz, face == 1 ? -1 : 1);
      EXPECT_EQ(v.z, face == 1 ? -0.25 : 0.25);
    }
  }

  const Primitive& inner = rec.primitives[3];
  ASSERT_EQ(inner.vertices.size(), 48u * 4 * 4);
  int tips = 0;
  double nearest = 1e9;
  for (size_t q = 0; q < inner.vertices.size() / 4; ++q) {
    const Emitted* quad = &inner.vertices[4 * q];
    for (int j = 0; j < 4; ++j) nearest = std::min(nearest, quad[j].radius());
    if (q % 4 == 3) {  // tooth tip
      tips += std::abs(quad[0].radius() - 1.98875) < kTolerance;
      EXPECT_LT(quad[0].nx * quad[0].x + quad[0].ny * quad[0].y, 0);  // facing the centre
    }
    if (q % 4 == 0) {
      EXPECT_NEAR(quad[0].radius(), 2.15, kTolerance);  // gap floor
    }
  }
  EXPECT_EQ(tips, 48);
  EXPECT_NEAR(nearest, 0.925 * 2.15, kTolerance);
}

TEST(GearShapes, RingIsFourClosedStrips) {
  const int n = 64;
  Recorder rec;
  EmitRing(rec, 1.075, 0.925, 0.5, n);
  ASSERT_EQ(rec.primitives.size(), 4u);
  const double expectedRadius[4][2] = {{1.075, 1.075}, {0.925, 0.925}, {1.075, 0.925}, {1.075, 0.925}};
  for (int strip = 0; strip < 4; ++strip) {
    const Primitive& p = rec.primitives[strip];
    EXPECT_EQ(p.mode, static_cast<GLenum>(GL_QUAD_STRIP));
    ASSERT_EQ(p.vertices.size(), 2u * (n + 1));
    for (int pair = 0; pair < 2; ++pair) {
      const Emitted& first = p.vertices[pair];
      const Emitted& last = p.vertices[2 * n + pair];
      EXPECT_EQ(first.x, last.x);
      EXPECT_EQ(first.y, last.y);
      EXPECT_EQ(first.z, last.z);
    }
    for (size_t i = 0; i < p.vertices.size(); ++i) {
      const Emitted& v = p.vertices[i];
      EXPECT_NEAR(v.radius(), expectedRadius[strip][i % 2], kTolerance);
      switch (strip) {
        case 0:  // outer wall: outward normal, back then front, (x, z)
        case 1:  // inner wall: inward normal
          EXPECT_NEAR(v.nx * v.x + v.ny * v.y, strip == 0 ? v.radius() : -v.radius(), kTolerance);
          EXPECT_EQ(v.nz, 0);
          EXPECT_EQ(v.z, i % 2 == 0 ? -0.25 : 0.25);
          EXPECT_EQ(v.t, v.z);
          break;
        default:  // faces: (0, 0, ∓1), (x, y)
          EXPECT_EQ(v.nz, strip == 2 ? -1 : 1);
          EXPECT_EQ(v.z, strip == 2 ? -0.25 : 0.25);
          EXPECT_EQ(v.t, v.y);
          break;
      }
    }
  }
}

using GearShapesGl = GlTest;

namespace {
// Draws with lighting and a checker texture, so positions, normals and texture coordinates all
// show in the picture, and returns the frame.
std::vector<uint8_t> LitTexturedFrame(void (*draw)(const void*), const void* what, int w, int h) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw(what);
  return ReadFrame(w, h);
}
}  // namespace

// Compiled lists draw exactly what the builders emit (compared with the same geometry sent in
// immediate mode: feedback mode is no help here, as Mesa's feedback of a list that mixes
// primitive types loses some of them while drawing is correct), and store nothing else.
TEST_F(GearShapesGl, ListsDrawWhatTheBuildersEmitAndNothingElse) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-3, 3, -3, 3, -3, 3);  // every shape fits unclipped
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotated(30, 1, 1, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  const uint8_t checker[4 * 3] = {255, 255, 255, 40, 40, 40, 40, 40, 40, 255, 255, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, checker);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_TEXTURE_2D);
  glColor4f(0.25f, 0.5f, 0.75f, 1);

  struct Case {
    const char* what;
    void (*build)(ShapeList&);
    void (*emit)(Recorder&);
  };
  const Case cases[] = {
      {"gear", [](ShapeList& s) { s.BuildGear(1, 0.5, 0.7, 0.5, 32); },
       [](Recorder& r) { EmitGear(r, 1, 0.5, 0.7, 0.5, 32); }},
      {"ring gear", [](ShapeList& s) { s.BuildRingGear(2.15, 2.15, 0.925, 0.5, 96); },
       [](Recorder& r) { EmitRingGear(r, 2.15, 2.15, 0.925, 0.5, 96); }},
      {"ring", [](ShapeList& s) { s.BuildRing(1.075, 0.925, 0.5, 64); },
       [](Recorder& r) { EmitRing(r, 1.075, 0.925, 0.5, 64); }},
  };
  for (const Case& c : cases) {
    ClearTo(0, 0, 0);
    ShapeList shape;
    c.build(shape);
    ASSERT_TRUE(glIsList(shape.name)) << c.what;
    const auto afterBuild = ReadFrame(width, height);  // building draws nothing
    EXPECT_EQ(std::count(afterBuild.begin(), afterBuild.end(), 0), static_cast<long>(afterBuild.size() * 3 / 4)) << c.what;
    Recorder rec;
    c.emit(rec);
    const auto fromList = LitTexturedFrame(
        [](const void* s) { static_cast<const ShapeList*>(s)->Call(); }, &shape, width, height);
    const auto direct = LitTexturedFrame(
        [](const void* r) { static_cast<const Recorder*>(r)->Replay(); }, &rec, width, height);
    size_t lit = 0, different = 0;
    for (size_t i = 0; i < direct.size(); i += 4) {
      lit += direct[i] + direct[i + 1] + direct[i + 2] > 0;
      different += std::memcmp(&direct[i], &fromList[i], 3) != 0;
    }
    EXPECT_GT(lit, 10000u) << c.what;
    // A list may keep its coordinates in single precision: a handful of edge pixels may differ.
    EXPECT_LE(different, lit / 1000) << c.what;

    // The list leaves the colour, the texture binding and the matrix alone.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 0.25f) << c.what;
    EXPECT_EQ(colour[2], 0.75f) << c.what;
    GLint bound = 0, depth = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture) << c.what;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1) << c.what;

    shape.Release();
    EXPECT_FALSE(glIsList(shape.name)) << c.what;
  }
  glDeleteTextures(1, &texture);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
