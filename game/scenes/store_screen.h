// Builds the menu scene's weapon store: the "Store" menu with its two submenus of item rows, the
// cash display, the low-cash notice and the button that leads on to the level list (the title
// menu's button that opens it is the main menu's).
#pragma once

#include "engine/core/handle.h"
#include "game/menus/ui_manager.h"

namespace game {

void buildStoreScreen(engine::GameObject canvas, UIManager& ui);

}  // namespace game
