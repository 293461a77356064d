#include "game/menus/loding.h"

#include "engine/core/engine.h"
#include "game/ads/monotization.h"
#include "game/menus/loding_progress.h"

namespace game {

const engine::ClassInfo& loding::staticClassInfo() {
  static const auto info = engine::describeClass<loding, engine::Component>("loding", [](auto& c) {
    c.field("slider", &loding::slider);
    c.field("progressText", &loding::progressText);
    c.op("Delay", &loding::Delay);
    c.op("LoadAsynchronouly", &loding::LoadAsynchronouly);
    c.op("LoadLevel", &loding::LoadLevel);
  });
  return info;
}

void loding::start() {
  Monotization::LoadAds();
  if (progressText) progressText->text = "0%";
  Delay();
}

void loding::Delay() {
  startRoutine(lodingFakeProgress(slider, progressText, kStepWait,
                                  [this] { LoadAsynchronouly(kTargetScene); }));
}

void loding::LoadAsynchronouly(int SceneIndex) {
  engine::AsyncLoad load = engine::SceneManager::loadSceneAsync(SceneIndex);
  Monotization::ShowAds(true);
  startRoutine(lodingFollowLoad(slider, progressText, load));
}

void loding::LoadLevel(int sceneIndex) {
  LoadAsynchronouly(sceneIndex);
}

}  // namespace game
