/*
 * Runs the completed panel as a chain of two timers: start sets the first, and Delayads sets the
 * second after asking for the ad.
 */
#include "game/gamestate/level_complete.h"

#include "engine/core/engine.h"
#include "game/ads/monotization.h"

namespace game {

const engine::ClassInfo& LevelComplete::staticClassInfo() {
  static const auto info =
      engine::describeClass<LevelComplete, engine::Component>("LevelComplete", [](auto& c) {
        c.field("CashReward", &LevelComplete::CashReward);
        c.field("Button1", &LevelComplete::Button1);
        c.field("Button2", &LevelComplete::Button2);
        c.field("soundController", &LevelComplete::soundController);
        c.op("Delayads", &LevelComplete::Delayads);
        c.op("Delaybuttons", &LevelComplete::Delaybuttons);
      });
  return info;
}

void LevelComplete::start() {
  invoke("Delayads", 2.f);
  soundController = engine::findObjectOfType<SoundController>();
}

void LevelComplete::Delayads() {
  Monotization::ShowAds(true);
  // Delaybuttons is scheduled only from here, so the buttons appear 4 s after start in all, and
  // renaming either method means changing its invoke string too.
  invoke("Delaybuttons", 2.f);
}

void LevelComplete::Delaybuttons() {
  if (Button1) Button1.setActive(true);
  if (Button2) Button2.setActive(true);
  if (soundController) soundController->RewardSoundPlay();
}

}  // namespace game
