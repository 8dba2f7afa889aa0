#include "assets/particle_spray.h"

#include "base/random.h"

ParticleSprayRecord::ParticleSprayRecord(uint32_t n) : particles(new Particle[n]), count(n) {
  quadric = gluNewQuadric();
  gluQuadricTexture(quadric, GL_TRUE);
  // Four random numbers a particle, in particle order and in this order within one.
  for (uint32_t i = 0; i < n; ++i) {
    double* v = particles[i].values;
    v[0] = 0;
    v[1] = 2;
    v[2] = 0;
    v[3] = RandomInRange(-1, 1);
    v[4] = RandomInRange(0.5, 2);
    v[5] = RandomInRange(-1, 1);
    v[6] = 0;  // never used; set so the record is fully defined
    v[7] = 1;
    v[8] = 0;
    v[9] = RandomInRange(2, 2.5);
  }
}
