// Sits on a level's "Soldiers" marker and switches that level's soldiers on and off with it.
// Soldiers are scene roots of their own (a hit-box finds its soldier on the topmost object of its
// hierarchy), so they cannot simply be children of the level object.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class LevelSoldiers : public engine::Component {
  COMMANDO_CLASS(LevelSoldiers)
 public:
  std::vector<engine::GameObject> soldiers;  // removed soldiers are skipped

  void onEnable() override;
  void onDisable() override;

 private:
  void setSoldiersActive(bool active);
};

}  // namespace game
