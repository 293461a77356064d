// The objective panel shown when a level starts: the objective text and the reward figure. Its
// close button hides it; the level runs behind it meanwhile.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class LevelObjective : public engine::Component {
  COMMANDO_CLASS(LevelObjective)
 public:
  engine::GameObject _panel;
  engine::Ref<engine::Text> _objectiveTxt;
  engine::Ref<engine::Text> _rewardTxt;
  engine::Ref<engine::Button> CloseBtn;

  void onEnable() override;

  void setObjectivePanel(const std::string& obj, const std::string& reward, int levelNo);
  void ClosingPanel();
};

}  // namespace game
