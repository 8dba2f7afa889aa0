/*
 * Checks on a real OpenGL context that Light objects and the scene helpers for lighting and fog
 * leave the expected fixed-function state. Most tests call the code and then read the state back,
 * lights through LightValue and LightScalar; one renders a wall instead and reads a pixel. Two
 * globals are shared with the tested code: NextLightIndex, reset before each test so that
 * numbering starts at 0, and LightA, cleared after each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "assets/catalogue.h"
#include "base/gl.h"
#include "render/light.h"
#include "tests/support/gl_fixture.h"

namespace {

class LightTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    NextLightIndex = 0;  // a fresh program: the catalogue's lights become 0 and 1
    glMatrixMode(GL_MODELVIEW);
    // Light positions are transformed by the model-view matrix, so starting from identity makes
    // the values read back equal the ones passed in.
    glLoadIdentity();
  }
  void TearDown() override {
    // The lit-scene test points LightA at a light owned by a local unique_ptr, which is gone once
    // the test body returns; clearing it keeps a dangling pointer from the next test.
    LightA = nullptr;
    GlTest::TearDown();
  }
};

// The -9 fill makes components that glGetLightfv did not write stand out: scalar parameters such
// as attenuation write just the first element, vector ones all four.
std::array<float, 4> LightValue(GLenum light, GLenum name) {
  std::array<float, 4> v{-9, -9, -9, -9};
  glGetLightfv(light, name, v.data());
  return v;
}

float LightScalar(GLenum light, GLenum name) { return LightValue(light, name)[0]; }

std::array<float, 4> Floats(float r, float g, float b, float a) { return {r, g, b, a}; }

}  // namespace

TEST_F(LightTest, CatalogueLightsAreNumberedInConstructionOrder) {
  Light a(0, 0, 0, 0.1f, 0.1f, 0.1f, GL_QUADRATIC_ATTENUATION);
  Light b(0, 0, 0, 0.1f, 0.1f, 0.1f, GL_QUADRATIC_ATTENUATION);
  b.setDiffuse(1, 0, 0);
  EXPECT_EQ(a.index, 0);
  EXPECT_EQ(b.index, 1);
  EXPECT_EQ(b.lightName(), static_cast<GLenum>(GL_LIGHT1));
  EXPECT_EQ(NextLightIndex, 2);

  for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
    EXPECT_EQ(LightValue(light, GL_POSITION), Floats(0, 0, 0, 1)) << light;
    EXPECT_FLOAT_EQ(LightScalar(light, GL_QUADRATIC_ATTENUATION), 0.1f) << light;
    EXPECT_FLOAT_EQ(LightScalar(light, GL_CONSTANT_ATTENUATION), 1.0f) << light;
    EXPECT_FLOAT_EQ(LightScalar(light, GL_LINEAR_ATTENUATION), 0.0f) << light;
    EXPECT_FALSE(glIsEnabled(light)) << light;
  }
  // Light 0 keeps its white defaults; light 1 turns red and keeps a black specular.
  EXPECT_EQ(LightValue(GL_LIGHT0, GL_DIFFUSE), Floats(1, 1, 1, 1));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_DIFFUSE), Floats(1, 0, 0, 1));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_SPECULAR), Floats(0, 0, 0, 1));
  EXPECT_EQ(b.diffuse[0], 1.0f);
  EXPECT_EQ(b.diffuse[3], 1.0f);
}

TEST_F(LightTest, SettersReachTheirOwnLightOnly) {
  Light a(0, 0, 0, 0.1f, 0.1f, 0.1f, GL_QUADRATIC_ATTENUATION);
  Light b(0, 0, 0, 0.1f, 0.1f, 0.1f, GL_QUADRATIC_ATTENUATION);

  b.enable();
  EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
  b.disable();
  EXPECT_FALSE(glIsEnabled(GL_LIGHT1));

  // All three arguments are equal, yet only the quadratic factor may change, because that is the
  // one named at construction. Constant and linear stay at OpenGL's defaults of 1 and 0.
  a.setAttenuation(0.01f, 0.01f, 0.01f);
  EXPECT_FLOAT_EQ(LightScalar(GL_LIGHT0, GL_QUADRATIC_ATTENUATION), 0.01f);
  EXPECT_FLOAT_EQ(LightScalar(GL_LIGHT0, GL_CONSTANT_ATTENUATION), 1.0f);
  EXPECT_FLOAT_EQ(LightScalar(GL_LIGHT0, GL_LINEAR_ATTENUATION), 0.0f);
  EXPECT_FLOAT_EQ(LightScalar(GL_LIGHT1, GL_QUADRATIC_ATTENUATION), 0.1f);

  // The position goes through the model-view matrix current at the call.
  glTranslatef(1, 2, 3);
  // The matrix holds the translation (1, 2, 3), so the point (1, 1, 1) is stored in eye space as
  // (2, 3, 4).
  a.setPosition(1, 1, 1);
  EXPECT_EQ(LightValue(GL_LIGHT0, GL_POSITION), Floats(2, 3, 4, 1));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_POSITION), Floats(0, 0, 0, 1));
  EXPECT_EQ(a.position[3], 1.0f);

  a.setDiffuse(0, 0.5f, 0.5f);
  EXPECT_EQ(LightValue(GL_LIGHT0, GL_DIFFUSE), Floats(0, 0.5f, 0.5f, 1));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_DIFFUSE), Floats(0, 0, 0, 1));  // OpenGL's default for 1
}

TEST_F(LightTest, QuadraticAttenuationHalvesTheLightAtDistanceTen) {
  Light lamp(0, 0, 0, 0.01f, 0.01f, 0.01f, GL_QUADRATIC_ATTENUATION);
  lamp.enable();
  glEnable(GL_LIGHTING);
  const float black[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1};
  // With ambient and specular black, the diffuse term is all that reaches the pixel, so its value
  // measures the attenuation.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, double(width) / height, 1, 100);
  glMatrixMode(GL_MODELVIEW);
  ClearTo(0, 0, 0);
  // A small wall facing the lamp, 10 units in front of it (small, so the per-vertex lighting
  // sees the same distance and angle): diffuse × 1 / (1 + 0.01 × 10²) = 0.5.
  glNormal3d(0, 0, 1);
  glBegin(GL_QUADS);
  glVertex3d(-0.1, -0.1, -10);
  glVertex3d(0.1, -0.1, -10);
  glVertex3d(0.1, 0.1, -10);
  glVertex3d(-0.1, 0.1, -10);
  glEnd();
  const auto centre = ReadPixel(width / 2, height / 2);
  EXPECT_NEAR(centre[0], 127.5, 1.0);
  EXPECT_NEAR(centre[1], 127.5, 1.0);
}

TEST_F(LightTest, LitSceneSetUpWithAndWithoutAttenuation) {
  auto owned = std::make_unique<Light>(0, 0, 0, 0.1f, 0.1f, 0.1f, GL_QUADRATIC_ATTENUATION);
  Light& a = *owned;
  LightA = owned.get();
  struct Case {
    bool setsAttenuation;
    float q;
    const float* grey;
    float expectedQ;
  };
  // The order matters: a case that sets no attenuation expects the factor left by the case before
  // it, 0.005 and then 0.01, so BeginLitScene without q must leave it untouched.
  const Case cases[] = {{true, 0.005f, BrightSpecular, 0.005f}, {false, 0, SoftSpecular, 0.005f},
                        {true, 0.01f, DullSpecular, 0.01f}, {false, 0, GleamingSpecular, 0.01f}};
  for (const Case& c : cases) {
    // Switch off what BeginLitScene must turn on, so that a round cannot pass on state left by the
    // previous one.
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    a.disable();
    if (c.setsAttenuation) BeginLitScene(c.q, c.grey);
    else BeginLitScene(c.grey);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    GLint control = 0;
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &control);
    EXPECT_EQ(control, GL_SEPARATE_SPECULAR_COLOR);
    std::array<float, 4> specular{};
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular.data());
    EXPECT_EQ(specular, Floats(c.grey[0], c.grey[0], c.grey[0], 1));
    float shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 50.0f);
    EXPECT_FLOAT_EQ(LightScalar(GL_LIGHT0, GL_QUADRATIC_ATTENUATION), c.expectedQ);
  }
}

TEST_F(LightTest, OutdoorFogIsWhiteExponentialSquared) {
  BeginOutdoorFog();
  EXPECT_TRUE(glIsEnabled(GL_FOG));
  GLint mode = 0;
  glGetIntegerv(GL_FOG_MODE, &mode);
  EXPECT_EQ(mode, GL_EXP2);
  std::array<float, 4> colour{};
  glGetFloatv(GL_FOG_COLOR, colour.data());
  EXPECT_EQ(colour, Floats(1, 1, 1, 1));
  float density = 0;
  glGetFloatv(GL_FOG_DENSITY, &density);
  // Squared exponential fog keeps exp(-(density × distance)²) of the fragment's colour: at 10
  // units that is exp(-0.49), about 0.61.
  EXPECT_FLOAT_EQ(density, 0.07f);
  EndOutdoorFog();
  EXPECT_FALSE(glIsEnabled(GL_FOG));
}
