// Builds the menu scene's weapon store: the "Store" menu with its two submenus of item rows, the
// cash display, the low-cash notice and the button that leads on to the level list, plus the
// title menu's button that opens it.
#pragma once

#include "engine/core/handle.h"
#include "game/menus/ui_manager.h"

namespace game {

void buildStoreScreen(engine::GameObject canvas, UIManager& ui);

}  // namespace game
