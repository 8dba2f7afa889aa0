// The renderer's warm-up (app/renderer_warmup.h) draws every segment of the show during the
// preparation and must leave nothing of it behind. Here it runs once more on the loaded show and
// everything the show's frames read is compared before and after: the OpenGL state a scene can
// change, the screen copies' and render targets' texels, the random sequence, the settings, the
// latch, the scenes' kept values, the lights' records, the culling camera and the water's drops,
// and the next display-list and texture names. The whole show's frames with and without it are
// compared by tests/data/capture_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/renderer_warmup.h"
#include "app/show_segments.h"
#include "assets/catalogue.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/random.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "render/frame_history.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "render/water_surface.h"
#include "scenes/beam_chamber.h"
#include "scenes/colonnade.h"
#include "scenes/gear_machine.h"
#include "scenes/meadow.h"
#include "scenes/underground.h"
#include "tests/support/show_fixture.h"

namespace {

// Enables and values a scene may change, by name, as glGet reports them.
const std::vector<std::pair<const char*, GLenum>> Enables = {
    {"GL_LIGHTING", GL_LIGHTING},       {"GL_LIGHT0", GL_LIGHT0},
    {"GL_LIGHT1", GL_LIGHT1},           {"GL_COLOR_MATERIAL", GL_COLOR_MATERIAL},
    {"GL_FOG", GL_FOG},                 {"GL_TEXTURE_2D", GL_TEXTURE_2D},
    {"GL_TEXTURE_RECTANGLE_NV", GL_TEXTURE_RECTANGLE_NV},
    {"GL_BLEND", GL_BLEND},             {"GL_DEPTH_TEST", GL_DEPTH_TEST},
    {"GL_STENCIL_TEST", GL_STENCIL_TEST}, {"GL_CULL_FACE", GL_CULL_FACE},
    {"GL_ALPHA_TEST", GL_ALPHA_TEST},   {"GL_SCISSOR_TEST", GL_SCISSOR_TEST},
    {"GL_NORMALIZE", GL_NORMALIZE},     {"GL_TEXTURE_GEN_S", GL_TEXTURE_GEN_S},
    {"GL_TEXTURE_GEN_T", GL_TEXTURE_GEN_T}, {"GL_POLYGON_OFFSET_FILL", GL_POLYGON_OFFSET_FILL},
    {"GL_VERTEX_ARRAY", GL_VERTEX_ARRAY}, {"GL_NORMAL_ARRAY", GL_NORMAL_ARRAY},
    {"GL_TEXTURE_COORD_ARRAY", GL_TEXTURE_COORD_ARRAY}, {"GL_COLOR_ARRAY", GL_COLOR_ARRAY},
    {"GL_FOG_COORDINATE_ARRAY", GL_FOG_COORDINATE_ARRAY_EXT},
};

const std::vector<std::pair<const char*, GLenum>> Values = {
    {"GL_FOG_MODE", GL_FOG_MODE},
    {"GL_FOG_DENSITY", GL_FOG_DENSITY},
    {"GL_FOG_START", GL_FOG_START},
    {"GL_FOG_END", GL_FOG_END},
    {"GL_FOG_COLOR", GL_FOG_COLOR},
    {"GL_FOG_COORDINATE_SOURCE", GL_FOG_COORDINATE_SOURCE_EXT},
    {"GL_LIGHT_MODEL_COLOR_CONTROL", GL_LIGHT_MODEL_COLOR_CONTROL},
    {"GL_LIGHT_MODEL_AMBIENT", GL_LIGHT_MODEL_AMBIENT},
    {"GL_BLEND_SRC", GL_BLEND_SRC},
    {"GL_BLEND_DST", GL_BLEND_DST},
    {"GL_DEPTH_FUNC", GL_DEPTH_FUNC},
    {"GL_DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK},
    {"GL_COLOR_WRITEMASK", GL_COLOR_WRITEMASK},
    {"GL_STENCIL_FUNC", GL_STENCIL_FUNC},
    {"GL_STENCIL_REF", GL_STENCIL_REF},
    {"GL_STENCIL_VALUE_MASK", GL_STENCIL_VALUE_MASK},
    {"GL_STENCIL_WRITEMASK", GL_STENCIL_WRITEMASK},
    {"GL_STENCIL_FAIL", GL_STENCIL_FAIL},
    {"GL_STENCIL_PASS_DEPTH_PASS", GL_STENCIL_PASS_DEPTH_PASS},
    {"GL_SHADE_MODEL", GL_SHADE_MODEL},
    {"GL_CULL_FACE_MODE", GL_CULL_FACE_MODE},
    {"GL_FRONT_FACE", GL_FRONT_FACE},
    {"GL_POLYGON_MODE", GL_POLYGON_MODE},
    {"GL_COLOR_CLEAR_VALUE", GL_COLOR_CLEAR_VALUE},
    {"GL_DEPTH_CLEAR_VALUE", GL_DEPTH_CLEAR_VALUE},
    {"GL_STENCIL_CLEAR_VALUE", GL_STENCIL_CLEAR_VALUE},
    {"GL_VIEWPORT", GL_VIEWPORT},
    {"GL_SCISSOR_BOX", GL_SCISSOR_BOX},
    {"GL_MATRIX_MODE", GL_MATRIX_MODE},
    {"GL_MODELVIEW_MATRIX", GL_MODELVIEW_MATRIX},
    {"GL_PROJECTION_MATRIX", GL_PROJECTION_MATRIX},
    {"GL_TEXTURE_MATRIX", GL_TEXTURE_MATRIX},
    {"GL_MODELVIEW_STACK_DEPTH", GL_MODELVIEW_STACK_DEPTH},
    {"GL_PROJECTION_STACK_DEPTH", GL_PROJECTION_STACK_DEPTH},
    {"GL_ATTRIB_STACK_DEPTH", GL_ATTRIB_STACK_DEPTH},
    {"GL_CLIENT_ATTRIB_STACK_DEPTH", GL_CLIENT_ATTRIB_STACK_DEPTH},
    {"GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D},
    {"GL_TEXTURE_BINDING_RECTANGLE_NV", GL_TEXTURE_BINDING_RECTANGLE_NV},
    {"GL_CURRENT_COLOR", GL_CURRENT_COLOR},
    {"GL_CURRENT_NORMAL", GL_CURRENT_NORMAL},
    {"GL_CURRENT_TEXTURE_COORDS", GL_CURRENT_TEXTURE_COORDS},
    {"GL_CURRENT_FOG_COORDINATE", GL_CURRENT_FOG_COORDINATE_EXT},
    {"GL_LIST_BASE", GL_LIST_BASE},
    {"GL_POINT_SIZE", GL_POINT_SIZE},
    {"GL_LINE_WIDTH", GL_LINE_WIDTH},
    {"GL_ALPHA_TEST_FUNC", GL_ALPHA_TEST_FUNC},
    {"GL_ALPHA_TEST_REF", GL_ALPHA_TEST_REF},
    {"GL_UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT},
    {"GL_PACK_ALIGNMENT", GL_PACK_ALIGNMENT},
    {"GL_READ_BUFFER", GL_READ_BUFFER},
    {"GL_DRAW_BUFFER", GL_DRAW_BUFFER},
    {"GL_ACTIVE_TEXTURE", GL_ACTIVE_TEXTURE},
};

// Every light and material value of lights 0 and 1 and the front and back materials.
void AddLightsAndMaterials(std::vector<std::pair<std::string, std::vector<float>>>& out) {
  for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
    for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_POSITION, GL_SPOT_DIRECTION, GL_SPOT_EXPONENT,
                     GL_SPOT_CUTOFF, GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION}) {
      std::vector<float> v(4, 0);
      glGetLightfv(light, p, v.data());
      out.push_back({"light " + std::to_string(light - GL_LIGHT0) + " " + std::to_string(p), v});
    }
  }
  for (GLenum face : {GL_FRONT, GL_BACK})
    for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS}) {
      std::vector<float> v(4, 0);
      glGetMaterialfv(face, p, v.data());
      out.push_back({"material " + std::to_string(face) + " " + std::to_string(p), v});
    }
  GLint colourMaterial[2] = {0, 0};
  glGetIntegerv(GL_COLOR_MATERIAL_FACE, &colourMaterial[0]);
  glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &colourMaterial[1]);
  out.push_back({"colour material", {float(colourMaterial[0]), float(colourMaterial[1])}});
  for (GLenum p : {GL_TEXTURE_ENV_MODE}) {
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, p, &mode);
    out.push_back({"texture env mode", {float(mode)}});
  }
}

std::vector<std::pair<std::string, std::vector<float>>> GlState() {
  std::vector<std::pair<std::string, std::vector<float>>> state;
  for (const auto& [name, e] : Enables) state.push_back({name, {glIsEnabled(e) ? 1.0f : 0.0f}});
  for (const auto& [name, e] : Values) {
    std::vector<float> v(16, -12345.0f);
    glGetFloatv(e, v.data());
    state.push_back({name, v});
  }
  AddLightsAndMaterials(state);
  return state;
}

std::vector<uint8_t> Texels(const Texture* t) {
  glBindTexture(t->target, t->name);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(t->target, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(t->target, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  glGetTexImage(t->target, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Everything outside OpenGL that a segment's frames change, in one comparable string of bytes.
std::string ShowState() {
  std::string s;
  auto add = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
  const RandomState random = SaveRandom();
  add(&random.state, sizeof random.state);
  add(&random.drawCount, sizeof random.drawCount);
  for (double v : {TimeUnit, Brightness, ViewportX, ViewportY, ViewportWidth, ViewportHeight, CullCamera.eyeX,
                   CullCamera.eyeY, CullCamera.eyeZ, CullCamera.directionX, CullCamera.directionY,
                   CullCamera.directionZ, ColonnadeScene::SunVisibility, BeamChamberScene::DollyOffset,
                   GearMachineScene::SpinRate, GearMachineScene::SpinStart, MeshWater00->time})
    add(&v, sizeof v);
  for (uint8_t v : {InMainRun, MeadowScene::OutroCaptureArmed, ColonnadeScene::CutCaptureArmed,
                    BeamChamberScene::EchoPrimed, UndergroundScene::TrailPrimed, uint8_t(CaptureLatch)})
    add(&v, sizeof v);
  for (const Light* light : {LightA, LightB}) {
    add(light->position, sizeof light->position);
    add(light->attenuation, sizeof light->attenuation);
    add(light->diffuse, sizeof light->diffuse);
    add(&light->index, sizeof light->index);
  }
  add(&NextLightIndex, sizeof NextLightIndex);
  add(&MainFrameHistory->nextSlot, sizeof MainFrameHistory->nextSlot);
  add(&MeshWater00->dropCount, sizeof MeshWater00->dropCount);
  add(MeshWater00->drops, sizeof MeshWater00->drops);
  return s;
}

Frame ReadWindow() {
  Frame f(static_cast<size_t>(ShowTest::Width) * ShowTest::Height * 4);
  glReadPixels(0, 0, ShowTest::Width, ShowTest::Height, GL_RGBA, GL_UNSIGNED_BYTE, f.data());
  return f;
}

class RendererWarmUpTest : public ShowTest {};

TEST_F(RendererWarmUpTest, PutsBackEverythingItsFramesTouch) {
  ASSERT_TRUE(SpeedSwitch.rendererWarmUp);
  StartFresh(Width, Height);
  // Draw something first, so that the copies and the state hold what a played frame leaves.
  EnterRow(9);
  Draw(9, 12.0);
  LeaveRow(9);
  RandomInRange(0, 1);  // the sequence somewhere other than its start
  // Row 8's trail a few frames in, so that its slots and its ring position are not as made.
  EnterRow(8);
  for (double t : {6.0, 6.1, 6.2}) Draw(8, t);
  LeaveRow(8);
  std::vector<const Texture*> textures = {ScreenCopyA, ScreenCopyB, Target512A, Target512B};
  for (const auto& slot : MainFrameHistory->slot) textures.push_back(slot.get());
  std::vector<std::vector<uint8_t>> copies;  // read first: reading them binds them
  for (const Texture* t : textures) copies.push_back(Texels(t));
  Marble00->Bind();
  const auto glBefore = GlState();
  const std::string before = ShowState();
  GLint boundBefore = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundBefore);

  WarmUpRenderer();

  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  GLint boundAfter = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundAfter);
  EXPECT_EQ(boundAfter, boundBefore);
  const auto glAfter = GlState();  // before the texels are read again
  ASSERT_EQ(glAfter.size(), glBefore.size());
  for (size_t i = 0; i < glBefore.size(); ++i) EXPECT_EQ(glAfter[i].second, glBefore[i].second) << glBefore[i].first;
  EXPECT_TRUE(ShowState() == before) << "a setting, flag, kept value, light, the camera, the water or the "
                                         "random sequence changed";
  for (size_t i = 0; i < copies.size(); ++i) EXPECT_TRUE(Texels(textures[i]) == copies[i]) << "copy " << i;
}

// The warm-up's segments meet state the show reaches only later: the beam chamber's set-up reads
// fog from the fog coordinates, which glPopAttrib does not put back. Without the warm-up's own
// restoring of it, the open-air scenes drawn after it would read their fog from the coordinates.
TEST_F(RendererWarmUpTest, LeavesTheFogReadFromTheFragmentsDepth) {
  GLint source = 0;
  glGetIntegerv(GL_FOG_COORDINATE_SOURCE_EXT, &source);
  ASSERT_EQ(source, GL_FRAGMENT_DEPTH_EXT);
  WarmUpRenderer();
  glGetIntegerv(GL_FOG_COORDINATE_SOURCE_EXT, &source);
  EXPECT_EQ(source, GL_FRAGMENT_DEPTH_EXT);
}

// With the switch off it draws nothing: the frame in the window is left alone.
TEST_F(RendererWarmUpTest, DoesNothingWithItsSwitchOff) {
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
  const Frame before = ReadWindow();
  const uint64_t draws = RandomDrawCount();
  SpeedSwitch.rendererWarmUp = false;
  WarmUpRenderer();
  SpeedSwitch.rendererWarmUp = true;
  EXPECT_TRUE(ReadWindow() == before);
  EXPECT_EQ(RandomDrawCount(), draws);
}

}  // namespace

namespace {
// Mesa hands out display-list and texture names above the highest ever made, so a name made and
// deleted moves every later one. The warm-up makes no texture; its only lists are the gear
// machine's shapes, made by that scene's set-up (for row 8 and for its montage tile) and deleted
// by its teardown, so the show's later lists (the trail, the gear machine's own) come out that
// many names higher; no picture depends on a list's number. Anything else it made would show
// here.
GLuint NextList() {
  const GLuint list = glGenLists(1);
  glDeleteLists(list, 1);
  return list;
}

GLuint NextTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glDeleteTextures(1, &texture);
  return texture;
}

TEST_F(RendererWarmUpTest, MakesNoTextureAndNoListButTheGearMachinesShapes) {
  const GLuint firstList = NextList();
  PutSegmentInForce(ShowSegments[7]);  // row 8's set-up alone, without the trail's making
  LeaveSegment(ShowSegments[7]);
  const GLuint gearLists = NextList() - firstList - 1;  // the probe itself takes one
  ASSERT_GT(gearLists, 0u);
  const GLuint list = NextList(), texture = NextTexture();
  WarmUpRenderer();
  EXPECT_EQ(NextList(), list + 1 + 2 * gearLists);
  EXPECT_EQ(NextTexture(), texture + 1);
}
}  // namespace
