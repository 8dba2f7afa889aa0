// The scene contract of app/scene.h, checked on every row of the timeline: each row entered the
// way the show enters it, drawn at the start, middle and end of the row and through its montage
// tile, then left; no OpenGL error on the way, and after every Teardown the state the next scene
// may assume. The rows are walked in the show's order, so what one row leaves is what the next one
// finds at its Setup.
#include <gtest/gtest.h>

#include <string>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_segments.h"
#include "base/gl.h"
#include "base/settings.h"
#include "tests/support/show_fixture.h"

namespace {

// What a row may leave behind besides the common state: values its description leaves for the
// next scene to set.
struct RowLeaves {
  bool brightness = false;  // its fade's last Brightness
  bool colour = false;      // its fade's last current colour
  bool projection = false;  // its last frame's projection
};

RowLeaves LeavesOf(int row) {
  switch (row) {
    case 2:
      return {.brightness = true};  // the fade to black; scene 3 sets Brightness itself
    case 7:
      return {.projection = true};  // the dolly zoom's or a pulse's projection, as the last frame set it
    default:
      return {};
  }
}

std::string GlErrors() {
  std::string errors;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) errors += " " + std::to_string(e);
  return errors;
}

void ExpectIdentity(GLenum matrix, const char* what) {
  GLdouble m[16];
  glGetDoublev(matrix, m);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << what << " element " << i;
}

// The common state of app/scene.h, and the exceptions the row may take.
void ExpectContract(const RowLeaves& leaves) {
  EXPECT_EQ(GlErrors(), "");
  GLint mode = 0, modelView = 0, projection = 0, texture = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelView);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
  glGetIntegerv(GL_TEXTURE_STACK_DEPTH, &texture);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(modelView, 1);
  EXPECT_EQ(projection, 1);
  EXPECT_EQ(texture, 1);
  ExpectIdentity(GL_TEXTURE_MATRIX, "texture matrix");
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_FOG));
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_NV));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  if (!leaves.brightness) {
    EXPECT_EQ(Brightness, 1.0);
  }
  if (!leaves.colour) {
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(colour[c], 1.0f) << "current colour component " << c;
  }
  if (!leaves.projection) {
    GLdouble expected[16], actual[16];
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, ScreenWidth / ScreenHeight, 0.1, 256.0);
    glGetDoublev(GL_PROJECTION_MATRIX, expected);
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, actual);
    glMatrixMode(GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(actual[i], expected[i]) << "projection element " << i;
  }
}

class TimelineContract : public ShowTest {};

TEST_F(TimelineContract, EveryRowAndItsMontageTileKeepTheSceneContract) {
  // As at the show's start: the context's initial state and the warm-up.
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  ExpectContract(LeavesOf(2));

  for (int row = 1; row <= static_cast<int>(SceneCount); ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const ShowSegment& segment = ShowSegments[row - 1];
    EnterSegment(segment);
    EXPECT_EQ(GlErrors(), "") << "Setup";
    const double duration = SegmentDuration(segment);
    for (double t : {0.0, duration / 2, duration}) {
      DrawSegmentFrame(segment, t);
      EXPECT_EQ(GlErrors(), "") << "frame at t = " << t;
    }
    LeaveSegment(segment);
    ExpectContract(LeavesOf(row));
  }

  for (int k = 0; k < static_cast<int>(SceneCount); ++k) {
    const int row = MontageTileRow(k);
    SCOPED_TRACE("montage tile of row " + std::to_string(row));
    const ShowSegment& segment = ShowSegments[SceneCount + k];
    EnterSegment(segment);
    const double duration = SegmentDuration(segment);
    for (double l : {0.0, duration / 2, duration}) {
      DrawSegmentFrame(segment, l);
      EXPECT_EQ(GlErrors(), "") << "frame at l = " << l;
    }
    LeaveSegment(segment);
    // Only the main run's fades leave Brightness or colour behind; the replays run no overlay.
    ExpectContract({.projection = LeavesOf(row).projection});
  }
}

}  // namespace
