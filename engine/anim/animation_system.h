// Advances every enabled, active Animator once a frame, after all update() calls, by the scaled
// frame time. At time scale 0 (a pause) animators hold entirely: no time passes and no transition
// is taken, so a trigger set meanwhile fires on the first frame that runs again.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"

namespace engine {

class Animator;

class AnimationSystem : public System {
 public:
  void afterUpdate(float dt) override;

  // Animators enter on enable and leave on disable; advanced in the order they entered.
  void add(Animator& animator);
  void remove(const Animator& animator);
  size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<HandleId> animators_;
};

}  // namespace engine
