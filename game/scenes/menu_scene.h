// Builds the menu scene (build index 2): the menus as canvas groups (title menu, level list,
// settings, exit), the settings and exit pop-ups, the loading panel, the main camera, the game
// data (when none survives from an earlier scene) and the sound controller.
#pragma once

#include <memory>

namespace game {

// Reads data/levels.json; a bad file leaves the scene without level buttons, with its problem in
// the log.
void buildMenuScene(const std::shared_ptr<void>& prepared);

}  // namespace game
