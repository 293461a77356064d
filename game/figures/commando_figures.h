// The commando of the insertion, on the soldiers' body in its own colours, with the animation
// controllers its figures answer to: the boarding walk ("idle", "run"), the jump from the door
// ("idle", "jump", "helifly") and the parachute descent and landing ("idle", "jump"). Each
// state plays the body's clip of the same name.
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/anim/animator_definition.h"
#include "engine/core/handle.h"

namespace game {

// A controller with these bool parameters and one looping state playing `clip`.
std::shared_ptr<const engine::AnimatorDefinition> posedController(
    const char* clip, std::initializer_list<const char*> bools = {});
std::shared_ptr<const engine::AnimatorDefinition> walkerController();
std::shared_ptr<const engine::AnimatorDefinition> doorJumperController();
std::shared_ptr<const engine::AnimatorDefinition> parachutistController();

// Gives `figure` the commando's body, posed by the Animator on `animated` (figure or an
// ancestor); the body's feet are at the figure's origin.
void addCommandoBody(engine::GameObject figure, engine::GameObject animated);

}  // namespace game
