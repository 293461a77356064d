// The completed panel: 2 s (scaled) after it is first shown it asks for an interstitial, and 2 s
// later shows its buttons with the reward sound. Its timers run once per scene.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/shared/sound_controller.h"

namespace game {

class LevelComplete : public engine::Component {
  COMMANDO_CLASS(LevelComplete)
 public:
  engine::Ref<engine::Text> CashReward;  // its text is scene content
  engine::GameObject Button1;
  engine::GameObject Button2;
  engine::Ref<SoundController> soundController;

  void start() override;

  void Delayads();
  void Delaybuttons();
};

}  // namespace game
