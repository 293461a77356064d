// A particle effect descriptor (weather, dust, sparks): what to emit, how much and where; the
// window simulates and draws the particles.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ParticleKind { Rain = 0, Snow = 1, Sand = 2, Dust = 3, Sparks = 4, Smoke = 5 };

class ParticleEmitter : public Component {
  COMMANDO_CLASS(ParticleEmitter)
 public:
  ParticleKind kind = ParticleKind::Dust;
  float rate = 50.f;           // particles per second
  Vec3 area{10.f, 0.f, 10.f};  // emission box, local units
  Vec4 color{1.f};
  float lifetime = 2.f;  // seconds
  bool playOnAwake = true;
  bool loop = true;

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void awake() override {
    if (playOnAwake) playing_ = true;
  }

 private:
  bool playing_ = false;
};

}  // namespace engine
