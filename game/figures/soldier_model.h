// The humanoid built from shapes (helmet, head, vest, arms, legs, boots and a rifle in the right
// hand) on the soldier's skeleton, with its clips: one model for the enemy soldiers and the
// commando of the insertion.
#pragma once

#include <memory>

#include "engine/visual/skinned_model.h"

namespace game {

std::shared_ptr<const engine::SkinnedModel> soldierModel();
// The commando: the same body in other colours.
std::shared_ptr<const engine::SkinnedModel> commandoModel();

}  // namespace game
