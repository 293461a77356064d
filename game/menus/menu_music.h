// Starts the menu music as its scene starts (the start-up loading screen and the story pictures,
// which come before the menu), so nothing of the game is silent; the tune runs on into the menu.
#pragma once

#include "engine/core/component.h"

namespace game {

class MenuMusic : public engine::Component {
  COMMANDO_CLASS(MenuMusic)
 public:
  void start() override;
};

}  // namespace game
