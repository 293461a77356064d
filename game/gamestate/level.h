// One level of a mission as the content describes it: objective text, cash reward per
// completion, kill target (at least 1) and whether it is played with the sniper rifle only.
#pragma once

#include <string>

#include "engine/core/reflect.h"

namespace game {

struct Level {
  COMMANDO_RECORD(Level)
  std::string objective;
  int reward = 0;
  int target = 0;
  bool isSniperLevel = false;

  int getTarget() const { return target; }
  const std::string& getObjective() const { return objective; }
  int getReward() const { return reward; }
};

}  // namespace game
