#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "base/gl.h"
#include "render/outline_font.h"
#include "render/outline_font_glyphs.h"
#include "tests/support/gl_fixture.h"

namespace {

class OutlineFontTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
};

// Vertices in window coordinates of every polygon drawn by `draw`, through GL feedback mode.
struct Polygon {
  std::vector<std::array<float, 3>> vertices;
};
template <typename Draw>
std::vector<Polygon> Capture(Draw draw) {
  std::vector<GLfloat> buffer(1 << 22);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  EXPECT_GE(used, 0) << "feedback buffer too small";
  std::vector<Polygon> polygons;
  for (GLint i = 0; i < used;) {
    if (buffer[i] != GL_POLYGON_TOKEN) {
      ADD_FAILURE() << "unexpected feedback token " << buffer[i];
      break;
    }
    const int count = static_cast<int>(buffer[i + 1]);
    Polygon p;
    for (int k = 0; k < count; ++k)
      p.vertices.push_back({buffer[i + 2 + 3 * k], buffer[i + 3 + 3 * k], buffer[i + 4 + 3 * k]});
    polygons.push_back(p);
    i += 2 + 3 * count;
  }
  return polygons;
}

std::array<double, 16> ModelView() {
  std::array<double, 16> m{};
  glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

}  // namespace

TEST(CodePage, ReadsWindows1252) {
  const struct {
    uint8_t code;
    char32_t expected;
  } cases[] = {{'A', U'A'}, {0x00, 0}, {0x7F, 0x7F}, {0x80, 0x20AC}, {0x81, 0x81}, {0x93, 0x201C},
               {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF}};
  for (const auto& c : cases) EXPECT_EQ(Windows1252ToUnicode(c.code), c.expected) << int(c.code);
}

TEST_F(OutlineFontTest, EveryCodeHasAListThatAdvancesByItsGlyphWidth) {
  OutlineFont font("Times new Roman", FontWeightBold, 0, 0.2);
  for (int code = 0; code < 256; ++code) {
    ASSERT_TRUE(glIsList(font.listBase + code)) << code;
    glLoadIdentity();
    glCallList(font.listBase + code);
    const auto m = ModelView();
    EXPECT_FLOAT_EQ(m[12], font.glyphMetrics[code].cellIncX) << code;
    EXPECT_EQ(m[13], 0.0) << code;
    EXPECT_EQ(m[14], 0.0) << code;
  }
  // Liberation Serif keeps Times New Roman's widths (per 1000 em); 'm' tells bold (833) from
  // regular (778).
  const struct {
    uint8_t code;
    double width;
  } widths[] = {{' ', 0.250}, {'A', 0.722}, {'i', 0.278}, {'m', 0.833}, {'W', 1.000}, {0x80, 0.500}};
  for (const auto& w : widths) EXPECT_NEAR(font.glyphMetrics[w.code].cellIncX, w.width, 0.001) << w.code;
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OutlineFontTest, GlyphFaceLiesAtZeroAndIsExtrudedTowardMinusZ) {
  const struct {
    double depth;
  } cases[] = {{0.2}, {0.001}};
  for (const auto& c : cases) {
    OutlineFont font("Times new Roman", FontWeightBold, 0, c.depth);
    // Identity projection: window z = (z + 1) / 2 × 1, window x = (x + 1) × 400.
    glLoadIdentity();
    const auto polygons = Capture([&] { glCallList(font.listBase + 'H'); });
    ASSERT_FALSE(polygons.empty());
    float minZ = 1, maxZ = 0, minX = 1e9f, maxX = -1e9f;
    size_t frontFacing = 0;
    for (const Polygon& p : polygons) {
      double twiceArea = 0;
      for (size_t k = 0; k < p.vertices.size(); ++k) {
        const auto& a = p.vertices[k];
        const auto& b = p.vertices[(k + 1) % p.vertices.size()];
        twiceArea += a[0] * b[1] - b[0] * a[1];
        minZ = std::min(minZ, a[2]), maxZ = std::max(maxZ, a[2]);
        minX = std::min(minX, a[0]), maxX = std::max(maxX, a[0]);
      }
      // Counter-clockwise on screen (seen from +z) exactly for the face at z = 0.
      if (twiceArea > 1e-3) {
        ++frontFacing;
        for (const auto& v : p.vertices) EXPECT_NEAR(v[2], 0.5, 1e-6);
      }
    }
    EXPECT_GT(frontFacing, 0u);
    EXPECT_NEAR(maxZ, 0.5, 1e-6) << "face at z = 0";
    EXPECT_NEAR(minZ, 0.5 - c.depth / 2, 1e-6) << "back at z = −depth";
    EXPECT_GT(minX, 400) << "glyph starts at the origin and runs toward +x";
    EXPECT_LT(maxX, 400 + 0.778 * 400);  // within the H's advance (0.778 em)
  }
}

// Lit, every vertex of every list has its polygon's normal, and the lists hold what double
// precision calls would have put there: the feedback (positions and lit colours) equals that of
// lists built here straight from the font's double-precision outlines and fills, setting the
// normal before every vertex.
TEST_F(OutlineFontTest, ListsLightEveryVertexWithItsPolygonsNormal) {
  const OutlineFontShapes shapes = LoadOutlineFontShapes("Times new Roman", FontWeightBold, 0);
  ASSERT_TRUE(shapes.problem.empty()) << shapes.problem;
  const OutlineFont font(ExtrudeOutlineFont(shapes, 0.2));
  const double depth = static_cast<float>(0.2);
  const GLuint reference = glGenLists(256);
  for (int code = 0; code < 256; ++code) {
    const auto& fill = shapes.fills[code];
    glNewList(reference + code, GL_COMPILE);
    if (!fill.empty()) {
      glBegin(GL_TRIANGLES);
      for (const auto& p : fill) {
        glNormal3d(0, 0, 1);
        glVertex3d(p.x, p.y, 0);
      }
      for (size_t i = 0; i < fill.size(); i += 3)
        for (size_t k : {i, i + 2, i + 1}) {
          glNormal3d(0, 0, -1);
          glVertex3d(fill[k].x, fill[k].y, -depth);
        }
      glEnd();
      glBegin(GL_QUADS);
      for (const auto& contour : shapes.outlines[code].contours)
        for (size_t i = 0; i < contour.size(); ++i) {
          const auto a = contour[i], b = contour[(i + 1) % contour.size()];
          const double length = std::hypot(b.x - a.x, b.y - a.y);
          if (length == 0) continue;
          const double nx = (b.y - a.y) / length, ny = -(b.x - a.x) / length;
          for (const auto& [x, y, z] : {std::array<double, 3>{a.x, a.y, 0}, {a.x, a.y, -depth}, {b.x, b.y, -depth}, {b.x, b.y, 0}}) {
            glNormal3d(nx, ny, 0);
            glVertex3d(x, y, z);
          }
        }
      glEnd();
    }
    glTranslated(shapes.outlines[code].advance, 0, 0);
    glEndList();
  }
  // A light from the upper right front: faces, backs and each side wall light differently.
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat direction[4] = {0.5f, 0.7f, 0.5f, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glScaled(0.5, 0.5, 0.5);
  auto feedback = [](GLuint base) {
    std::vector<GLfloat> buffer(1 << 23);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    for (int code = 0; code < 256; ++code) {  // each glyph at the origin, inside the view
      glPushMatrix();
      glCallList(base + code);
      glPopMatrix();
    }
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GT(used, 0) << "feedback buffer too small";
    buffer.resize(std::max(used, 0));
    return buffer;
  };
  // The normal a list leaves current must not matter to the next one.
  glNormal3d(0, 1, 0);
  const std::vector<GLfloat> fromFont = feedback(font.listBase);
  glNormal3d(0, 1, 0);
  const std::vector<GLfloat> fromReference = feedback(reference);
  ASSERT_GT(fromFont.size(), 100000u);
  EXPECT_TRUE(fromFont == fromReference);
  glDisable(GL_LIGHTING);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OutlineFontTest, DrawTurnsTheTextHalfRoundAndRestoresState) {
  OutlineFont font("Times new Roman", FontWeightBold, 0, 0.2);
  glScaled(0.5, 0.5, 0.5);
  glListBase(7);
  const auto before = ModelView();

  const auto polygons = Capture([&] { font.draw("AB"); });
  ASSERT_FALSE(polygons.empty());
  float minX = 1e9f, maxX = -1e9f;
  for (const Polygon& p : polygons)
    for (const auto& v : p.vertices) minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
  // Runs toward −x from the origin (window x 400), two letters long (A 0.722 + B 0.667, halved).
  EXPECT_LT(maxX, 400.5f);
  EXPECT_NEAR(minX, 400 - (0.722 + 0.667) * 0.5 * 400, 15);

  EXPECT_EQ(ModelView(), before);
  GLint listBase = 0;
  glGetIntegerv(GL_LIST_BASE, &listBase);
  EXPECT_EQ(listBase, 7);
}

TEST_F(OutlineFontTest, EmptyStringDrawsNothing) {
  OutlineFont font("Times new Roman", FontWeightBold, 0, 0.2);
  const auto before = ModelView();
  for (const char* text : {"", static_cast<const char*>(nullptr)}) {
    EXPECT_TRUE(Capture([&] { font.draw(text); }).empty());
    EXPECT_EQ(ModelView(), before);
  }
}

TEST_F(OutlineFontTest, GlowLeavesLightingOnAndDepthTestLessOrEqual) {
  OutlineFont font("Times new Roman", FontWeightBold, 0, 0.2);
  for (bool litBefore : {false, true}) {
    if (litBefore) glEnable(GL_LIGHTING);
    else glDisable(GL_LIGHTING);
    glDepthFunc(GL_GREATER);
    glEnable(GL_BLEND);
    font.drawGlow("Hi");
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
  }
}

TEST_F(OutlineFontTest, GlowSaturatesWhereAllCopiesOverlapAndFadesAtTheRim) {
  OutlineFont font("Times new Roman", FontWeightBold, 0, 0.2);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glScaled(-1.0, 1.0, 1.0);  // undo draw's mirror so the text reads left to right on screen
  glTranslated(0.8, -0.3, 0);
  font.drawGlow("Hi");
  const auto frame = ReadFrame(width, height);
  if (::testing::Test::HasFailure() || std::getenv("THARNOVELLE_KEEP_PNG"))
    WritePng("outline_glow.png", frame, width, height);
  // Grey levels seen: full white where all sixteen 0.1 copies overlap (1.6 saturates), and
  // fainter steps at the rim.
  int white = 0, partial = 0;
  for (size_t i = 0; i < frame.size(); i += 4) {
    if (frame[i] == 255) ++white;
    else if (frame[i] > 0) ++partial;
    EXPECT_EQ(frame[i], frame[i + 1]);
  }
  EXPECT_GT(white, 1000);
  EXPECT_GT(partial, 1000);
  glDisable(GL_DEPTH_TEST);
}

// With no fonts installed at all: one line on stderr, and 256 lists that draw nothing and do not
// move. Runs in a fresh process, where fontconfig reads an empty configuration.
TEST_F(OutlineFontTest, MissingFontGivesEmptyListsAndALine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string config = ::testing::TempDir() + "no_fonts.conf";
  if (FILE* f = std::fopen(config.c_str(), "w")) {
    std::fputs("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n", f);
    std::fclose(f);
  }
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  EXPECT_EXIT(
      {
        OutlineFont font("Times new Roman", FontWeightBold, 0, 0.2);
        bool empty = true;
        for (int code = 0; code < 256; ++code) {
          empty = empty && glIsList(font.listBase + code);
          glLoadIdentity();
          empty = empty && Capture([&] { glCallList(font.listBase + code); }).empty();
          empty = empty && ModelView()[12] == 0.0;
        }
        std::exit(empty ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "OutlineFont \"Times new Roman\": .*");
  unsetenv("FONTCONFIG_FILE");
}
