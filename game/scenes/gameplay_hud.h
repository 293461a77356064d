// The gameplay scene's screen overlay: the head-up display and the four level panels with their
// components and button bindings, all bound to the scene's GameplayController by name.
#pragma once

#include "engine/core/handle.h"

namespace game {

class GameplayController;

// Builds "Canvas" with the HUD and the (hidden) panels and fills the controller's widget fields.
void buildGameplayHud(GameplayController& controller);

}  // namespace game
