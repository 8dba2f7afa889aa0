#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/gl.h"
#include "render/water_surface.h"
#include "tests/support/gl_fixture.h"

namespace {

class WaterDrawTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Window y = (y + 1) × 300: the drops' heights map straight to rows.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
};

// The window-space y of every vertex drawn by `draw`, through GL feedback mode.
template <typename Draw>
std::vector<float> CaptureHeights(Draw draw, int* polygons = nullptr) {
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  std::vector<float> ys;
  int count = 0;
  for (GLint i = 0; i < used;) {
    if (buffer[i] != GL_POLYGON_TOKEN) {
      ADD_FAILURE() << "unexpected feedback token " << buffer[i];
      break;
    }
    const int n = static_cast<int>(buffer[i + 1]);
    for (int k = 0; k < n; ++k) ys.push_back(buffer[i + 3 + 2 * k]);
    i += 2 + 2 * n;
    ++count;
  }
  if (polygons) *polygons = count;
  return ys;
}

}  // namespace

TEST_F(WaterDrawTest, DropFallsDuringTheLastPartOfItsIntervalOntoTheWater) {
  WaterSurface water;
  water.dropCount = 1;
  water.drops[0] = {0.0, 0.0, 10.0, 0.2, -0.1, 13.0};
  // u = 2 (13 − t) / 3 − 0.4: 1.6 at the current birth, 0.5 at t = 11.65 (45 % of the interval
  // before the next birth), −0.4 at the next birth.
  const struct {
    double t;
    bool visible;
    double height;
  } cases[] = {{10.0, false, 0}, {11.0, false, 0}, {11.64, false, 0},
               {11.66, true, 2 * (13 - 11.66) / 3 - 0.4}, {12.4, true, 2 * (13 - 12.4) / 3 - 0.4},
               {13.0, true, -0.4}};
  for (const auto& c : cases) {
    const auto ys = CaptureHeights([&] { water.DrawDrops(c.t); });
    EXPECT_EQ(!ys.empty(), c.visible) << "t = " << c.t;
    for (float y : ys) EXPECT_NEAR(y / 300.0 - 1, c.height, 0.006) << "t = " << c.t;  // radius 0.005
  }
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

TEST_F(WaterDrawTest, DropWithBothBirthsEqualDrawsNothing) {
  // What a drop looks like after two renewals in one frame.
  WaterSurface water;
  water.dropCount = 1;
  water.drops[0] = {0.1, 0.1, 23.0, 0.2, 0.2, 23.0};
  for (double t : {20.0, 23.0, 24.0})
    EXPECT_TRUE(CaptureHeights([&] { water.DrawDrops(t); }).empty()) << "t = " << t;
}

TEST_F(WaterDrawTest, DrawShowsTheUpdatedHeightsAndRestoresClientState) {
  WaterSurface water;
  for (int i = 0; i < water.dropCount; ++i) water.drops[i].currentBirth = water.drops[i].nextBirth = 1e9;
  water.vertexCount = 4;
  water.positions = {-0.5, 0, -0.5, 0.5, 0, -0.5, 0.5, 0, 0.5, -0.5, 0, 0.5};
  water.normals.assign(12, 0.0);
  water.texCoords.assign(8, 0.0);
  water.indices = {0, 1, 2, 0, 2, 3};
  water.indexCount = 6;
  water.Update(0.25);
  // Seen from above: rotate the xz plane into the view, so window y shows z and the heights
  // are left out; the two triangles must come out whole.
  glRotated(90, 1, 0, 0);
  int polygons = 0;
  CaptureHeights([&] { water.Draw(); }, &polygons);
  EXPECT_EQ(polygons, 2);
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  // Looked at edge-on, the drawn heights are the updated ones.
  glLoadIdentity();
  const auto ys = CaptureHeights([&] { water.Draw(); });
  ASSERT_FALSE(ys.empty());
  for (float y : ys) EXPECT_NEAR(y / 300.0 - 1, 0, 2.0 / 1024 + 1e-5);
  bool moved = false;
  for (float y : ys) moved = moved || std::fabs(y - 300.0f) > 1e-4f;
  EXPECT_TRUE(moved) << "heights were not updated";
}
