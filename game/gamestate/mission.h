// A mission: its title and description for the level list and its levels in play order (the
// index is the level number). Only mission 0 is played.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/gamestate/level.h"

namespace game {

struct Mission {
  COMMANDO_RECORD(Mission)
  std::string name;
  std::string description;
  std::vector<Level> Levels;

  const std::string& getName() const { return name; }
  const std::string& getDescription() const { return description; }
};

}  // namespace game
