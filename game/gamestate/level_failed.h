// The failed panel: each time it is shown it writes half the level's reward (nothing is paid),
// asks for an interstitial 2 s (scaled) later and shows its buttons 2 s after that.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

class LevelFailed : public engine::Component {
  COMMANDO_CLASS(LevelFailed)
 public:
  engine::Ref<engine::Text> CashReward;
  engine::GameObject Button1;
  engine::GameObject Button2;

  void onEnable() override;

  void Delayads();
  void Delaybuttons();
};

}  // namespace game
