// Owns the missions and their levels for the whole run. The first GameData created becomes
// Instance and survives scene loads; a later copy removes its own object. Records are read-only.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/gamestate/mission.h"

namespace game {

class GameData : public engine::Component {
  COMMANDO_CLASS(GameData)
 public:
  std::vector<Mission> Missions;
  static engine::Ref<GameData> Instance;

  void awake() override;

  // No range checks: callers pass mission 0 and a level number below the number of levels.
  const Mission& getSelectedMission(int _missionNumber) const;
  const Level& getSelectedLevel(int _missionNumber, int _levelNumber) const;
};

}  // namespace game
