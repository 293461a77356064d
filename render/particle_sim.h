// A cheap CPU simulation of the particles of one ParticleEmitter, for drawing only (it does not
// touch the game's random source, so drawing never changes a run). Positions are world space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/visual/particle_emitter.h"

namespace render {

struct Particle {
  engine::Vec3 position;
  engine::Vec3 velocity;
  float age = 0.f;
  float lifetime = 1.f;
};

class ParticleSim {
 public:
  // Caps the live particles of one emitter, whatever its rate and lifetime.
  static constexpr size_t kMaxParticles = 2000;

  // Ages and moves the particles by dt seconds, then emits rate * dt new ones (fractions carry
  // over) inside the emitter's area, placed by `emitterToWorld`, while `emitting`.
  void step(const engine::ParticleEmitter& emitter, const engine::Mat4& emitterToWorld,
            bool emitting, float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  // Particle size in world units for the kind (for rain: the streak's width and length).
  static engine::Vec2 sizeOf(engine::ParticleKind kind);

 private:
  float random01();

  std::vector<Particle> particles_;
  float carry_ = 0.f;
  uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace render
