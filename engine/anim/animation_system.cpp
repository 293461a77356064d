#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/internal/engine_core.h"

namespace engine {

void AnimationSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), animator.handleId()) == animators_.end())
    animators_.push_back(animator.handleId());
}

void AnimationSystem::remove(const Animator& animator) {
  std::erase(animators_, animator.handleId());
}

void AnimationSystem::afterUpdate(float dt) {
  Engine& e = Engine::current();
  // Advancing runs no game code, so the list cannot change under the loop.
  for (HandleId id : animators_) {
    // Objects destroyed this frame resolve to null until their onDisable removes them.
    if (auto* a = static_cast<Animator*>(e.core().objects.resolveComponent(id))) a->advance(dt);
  }
}

}  // namespace engine
