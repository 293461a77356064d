/*
 * Keeps one emitter's particles moving on the CPU. Each step() ages, moves and drops the old ones
 * first, then spawns as many as the rate has earned, at random places in the emitter's box and
 * with a start velocity chosen by kind. Randomness comes from the object's own rng_, and the
 * unspent fraction of a particle waits in carry_ for the next step.
 */
#include "render/particle_sim.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using engine::ParticleKind;
using engine::Vec3;

Vec3 gravityOf(ParticleKind kind) {
  switch (kind) {
    case ParticleKind::Sparks:
      return {0.f, -9.8f, 0.f};
    case ParticleKind::Smoke:
      return {0.f, 0.4f, 0.f};
    default:
      return Vec3(0.f);
  }
}

}  // namespace

float ParticleSim::random01() {
  // xorshift: stable, private to the renderer.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(rng_ & 0xffffffu) / static_cast<float>(0x1000000);
}

engine::Vec2 ParticleSim::sizeOf(ParticleKind kind) {
  switch (kind) {
    case ParticleKind::Rain:
      return {0.012f, 0.55f};  // width, and the length of its streak
    case ParticleKind::Snow:
      return {0.06f, 0.06f};
    case ParticleKind::Sand:
      return {0.03f, 0.03f};
    case ParticleKind::Dust:
      return {0.05f, 0.05f};
    case ParticleKind::Sparks:
      return {0.04f, 0.04f};
    case ParticleKind::Smoke:
      return {0.4f, 0.4f};
  }
  return {0.05f, 0.05f};
}

void ParticleSim::step(const engine::ParticleEmitter& emitter, const engine::Mat4& emitterToWorld,
                       bool emitting, float dt) {
  const Vec3 gravity = gravityOf(emitter.kind);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Done before spawning, so the freed places count towards kMaxParticles in this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting || emitter.rate <= 0.f || emitter.lifetime <= 0.f) {
    carry_ = 0.f;
    return;
  }
  // At rate 50 and dt 0.03 an empty carry_ becomes 1.5: one particle is due and 0.5 stays. Those
  // the cap cuts off are lost, not carried.
  carry_ += emitter.rate * dt;
  const int count = static_cast<int>(std::floor(carry_));
  carry_ -= static_cast<float>(count);
  for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
    Vec3 local = (Vec3(random01(), random01(), random01()) - 0.5f) * emitter.area;
    Particle p;
    // Only the position goes through the matrix; the velocities below are in world axes, so a
    // turned emitter still rains straight down.
    p.position = Vec3(emitterToWorld * engine::Vec4(local, 1.f));
    p.lifetime = emitter.lifetime * (0.75f + 0.5f * random01());
    const Vec3 jitter = Vec3(random01(), random01(), random01()) - 0.5f;
    switch (emitter.kind) {
      case ParticleKind::Rain:
        p.velocity = {0.f, -12.f, 0.f};
        break;
      case ParticleKind::Snow:
        p.velocity = Vec3(0.f, -1.f, 0.f) + jitter * 0.5f;
        break;
      case ParticleKind::Sand:
        p.velocity = Vec3(3.f, -0.2f, 0.f) + jitter;
        break;
      case ParticleKind::Dust:
        // It drifts about, hardly rising, so it stays by the ground and never floats in the sky.
        p.velocity = jitter * Vec3(0.3f, 0.03f, 0.3f);
        break;
      case ParticleKind::Sparks:
        p.velocity = Vec3(0.f, 3.f, 0.f) + jitter * 6.f;
        break;
      case ParticleKind::Smoke:
        p.velocity = Vec3(0.f, 0.6f, 0.f) + jitter * 0.3f;
        break;
    }
    particles_.push_back(p);
  }
}

}  // namespace render
