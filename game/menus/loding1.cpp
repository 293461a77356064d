#include "game/menus/loding1.h"

#include "engine/core/engine.h"
#include "game/ads/monotization.h"
#include "game/menus/loding_progress.h"

namespace game {

const engine::ClassInfo& loding1::staticClassInfo() {
  static const auto info =
      engine::describeClass<loding1, engine::Component>("loding1", [](auto& c) {
        c.field("slider", &loding1::slider);
        c.field("progressText", &loding1::progressText);
        c.op("Delay", &loding1::Delay);
        c.op("LoadAsynchronouly", &loding1::LoadAsynchronouly);
        c.op("LoadLevel", &loding1::LoadLevel);
      });
  return info;
}

void loding1::start() {
  if (progressText) progressText->text = "0%";
  Delay();
  Monotization::LoadAds();
}

void loding1::Delay() {
  startRoutine(lodingFakeProgress(slider, progressText, kStepWait,
                                  [this] { LoadAsynchronouly(kTargetScene); }));
}

void loding1::LoadAsynchronouly(int SceneIndex) {
  Monotization::ShowAds(true);
  engine::AsyncLoad load = engine::SceneManager::loadSceneAsync(SceneIndex);
  startRoutine(lodingFollowLoad(slider, progressText, load));
}

void loding1::LoadLevel(int sceneIndex) {
  LoadAsynchronouly(sceneIndex);
}

}  // namespace game
