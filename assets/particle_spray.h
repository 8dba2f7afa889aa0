// The particle spray and the sprite-stack holder: two objects the catalogue makes that nothing
// animates. The spray's only effect on the show is that building it draws 2048 random numbers
// before the water surface draws its own; the holder owns the Grid04 mesh and carries
// DrawSpriteStack (render/screen_effects.h), which uses none of its state.
#pragma once
#include <cstdint>

#include "base/gl.h"

class FogGridMesh;

struct Particle {
  double values[10];  // 0, 2, 0; three random velocities; (unset); 1, 0; a random lifetime
};

struct ParticleSprayRecord {
  explicit ParticleSprayRecord(uint32_t count);
  double time = 0.0;
  Particle* particles;        // owned array of `count` particles
  uint32_t count;
  GLUquadric* quadric;        // with generated texture coordinates
};

struct SpriteStackHolder {
  FogGridMesh* mesh = nullptr;  // Grid04
};
