// Scenery marker for a dust or leaf effect; its trigger contacts do nothing.
#pragma once

#include "engine/core/component.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class Dust : public engine::Component {
  COMMANDO_CLASS(Dust)
 public:
  engine::Ref<engine::ParticleEmitter> leaf;

  void onTriggerEnter(engine::Collider& /*other*/) override {}
};

}  // namespace game
