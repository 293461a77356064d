/*
 * Sets one boolean animator parameter, checking the handle before the component so that callers
 * need no checks of their own.
 */
#include "game/cutscenes/cutscene_animators.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace game {

void setAnimatorBool(engine::GameObject object, std::string_view parameter, bool value) {
  if (!object.valid()) return;
  if (auto* anim = object.getComponent<engine::Animator>()) anim->setBool(parameter, value);
}

}  // namespace game
