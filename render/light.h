// Lights, material greys and the fog set-ups the scenes share.
//
// A Light wraps one fixed-function OpenGL light (GL_LIGHT0 + index). The catalogue builds LightA
// (light 0) and LightB (light 1) once; scenes only enable, disable, move and retune them. Nothing
// here pushes or pops lighting state: whatever a scene leaves (light 0 on, separate specular
// colour, shininess 50, colour material) carries into the next scene.
//
// Light 0 and light 1 keep every OpenGL default they are never given: light 0 diffuse and
// specular white, light 1 specular black (so LightB adds no highlight), no spot cone, constant
// attenuation 1 and linear 0, global ambient (0.2, 0.2, 0.2, 1).
#pragma once
#include "base/gl.h"

// The index the next constructed Light takes; 0 at program start. Lights are never destroyed.
extern int NextLightIndex;

class Light {
 public:
  // Takes NextLightIndex as its index and increments it, then passes the position (w = 1: a point
  // light) and the attenuation array to OpenGL. Needs a current rendering context.
  Light(float x, float y, float z, float a, float b, float c, GLenum attenuationParam);

  void enable();
  void disable();
  // OpenGL transforms the position by the model-view matrix current at the call: scenes call it
  // right after their gluLookAt with a world-space point (usually the eye).
  void setPosition(float x, float y, float z);
  // OpenGL reads only the first value under a single-valued name such as
  // GL_QUADRATIC_ATTENUATION, so (a, a, a) sets that one factor to a.
  void setAttenuation(float a, float b, float c);
  void setDiffuse(float r, float g, float b);

  GLenum lightName() const { return GL_LIGHT0 + index; }

  float position[4];                // (x, y, z, 1)
  float attenuation[4];             // (a, b, c, 1), passed under attenuationParam
  float diffuse[4] = {0, 0, 0, 1};  // last setDiffuse colour; zero until the first one
  GLenum attenuationParam;          // fixed at construction (GL_QUADRATIC_ATTENUATION for both)
  int index;                        // the light is GL_LIGHT0 + index
};

// Light 0 and light 1, built once by LoadAssets at their place in the catalogue order.
extern Light *LightA, *LightB;

// Specular greys (r = g = b, alpha 1) the scenes pass to glMaterialfv(GL_FRONT, GL_SPECULAR, …).
inline constexpr float DullSpecular[4] = {0.1f, 0.1f, 0.1f, 1.0f};
inline constexpr float SoftSpecular[4] = {0.2f, 0.2f, 0.2f, 1.0f};    // beam chamber, water
inline constexpr float BrightSpecular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr float GleamingSpecular[4] = {0.8f, 0.8f, 0.8f, 1.0f};  // gear machine
// Fog colour of the two outdoor scenes.
inline constexpr float OutdoorFogColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// glMaterialfv(GL_FRONT, GL_SPECULAR, grey): scenes switch greys freely within a frame.
void SetFrontSpecular(const float grey[4]);

// The lit-scene set-up scenes 3 to 9 begin with: lighting and LightA on, LightA's quadratic
// attenuation q, colour material, specular added after texturing (separate specular colour),
// front specular `grey` and shininess 50. LightA must exist.
void BeginLitScene(float quadraticAttenuation, const float grey[4]);
// The same without touching the attenuation: it stays whatever the previous scene left.
void BeginLitScene(const float grey[4]);

// Outdoor fog of scenes 1 and 2: exponential-squared, white, density 0.07. EndOutdoorFog turns
// it off again.
void BeginOutdoorFog();
void EndOutdoorFog();
