/*
 * Keeps a copy of each light's values and passes them to OpenGL as four-float arrays. The scene
 * set-ups work through LightA and change global state, which lasts until another call alters it.
 */
#include "render/light.h"

int NextLightIndex = 0;
Light *LightA = nullptr, *LightB = nullptr;

// The index is taken before the body runs, so lightName() already names this light: GL_LIGHT0 for
// the first, GL_LIGHT1 for the second.
Light::Light(float x, float y, float z, float a, float b, float c, GLenum param)
    : position{x, y, z, 1.0f}, attenuation{a, b, c, 1.0f}, attenuationParam(param),
      index(NextLightIndex++) {
  glLightfv(lightName(), GL_POSITION, position);
  glLightfv(lightName(), attenuationParam, attenuation);
}

void Light::enable() { glEnable(lightName()); }

void Light::disable() { glDisable(lightName()); }

namespace {
// Stores (x, y, z, 1) in the light's own copy and hands it to OpenGL under `name`.
void PassVector(GLenum light, GLenum name, float* stored, float x, float y, float z) {
  stored[0] = x;
  stored[1] = y;
  stored[2] = z;
  // Makes a position a point rather than a direction; a single-valued attenuation name ignores it.
  stored[3] = 1.0f;
  glLightfv(light, name, stored);
}
}  // namespace

void Light::setPosition(float x, float y, float z) { PassVector(lightName(), GL_POSITION, position, x, y, z); }

void Light::setAttenuation(float a, float b, float c) {
  PassVector(lightName(), attenuationParam, attenuation, a, b, c);
}

void Light::setDiffuse(float r, float g, float b) { PassVector(lightName(), GL_DIFFUSE, diffuse, r, g, b); }

void SetFrontSpecular(const float grey[4]) { glMaterialfv(GL_FRONT, GL_SPECULAR, grey); }

namespace {
// The part of the lit-scene set-up after the attenuation.
void EnableLitMaterial(const float grey[4]) {
  // Under OpenGL's default mode glColor now sets ambient and diffuse, but not specular, which is
  // given separately.
  glEnable(GL_COLOR_MATERIAL);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  SetFrontSpecular(grey);
  glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
}
}  // namespace

void BeginLitScene(float q, const float grey[4]) {
  glEnable(GL_LIGHTING);
  LightA->enable();
  LightA->setAttenuation(q, q, q);
  EnableLitMaterial(grey);
}

void BeginLitScene(const float grey[4]) {
  glEnable(GL_LIGHTING);
  LightA->enable();
  EnableLitMaterial(grey);
}

void BeginOutdoorFog() {
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_EXP2);
  glFogfv(GL_FOG_COLOR, OutdoorFogColour);
  // At distance 10 the fog factor is exp(−0.7²), about 0.61 of the scene's own colour.
  glFogf(GL_FOG_DENSITY, 0.07f);
}

void EndOutdoorFog() { glDisable(GL_FOG); }
