/*
 * Shows the saved aim sensitivity when the pause panel opens and marks the level Paused. While it
 * is open, slider changes go to the store, the text and the player's MouseLook.
 */
#include "game/gamestate/level_pause.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/platform/prefs_store.h"
#include "game/gamestate/game_manager.h"

namespace game {

namespace {
constexpr float kDefaultSensitivity = 3.f;
}  // namespace

const engine::ClassInfo& LevelPause::staticClassInfo() {
  static const auto info =
      engine::describeClass<LevelPause, engine::Component>("LevelPause", [](auto& c) {
        c.field("mouseLook", &LevelPause::mouseLook);
        c.field("SenSlider", &LevelPause::SenSlider);
        c.field("senTxt", &LevelPause::senTxt);
        c.field("currentSen", &LevelPause::currentSen);
        c.op("updateSliderValue", &LevelPause::updateSliderValue);
      });
  return info;
}

void LevelPause::onEnable() {
  mouseLook = engine::findObjectOfType<kits::MouseLook>();
  // The default is stored before the read, so on a first run the key exists and the read below
  // returns 3.
  if (!engine::PrefsStore::hasKey("SensAim"))
    engine::PrefsStore::setFloat("SensAim", kDefaultSensitivity);
  currentSen = engine::PrefsStore::getFloat("SensAim");
  // The file may hold any float; NaN or infinity would show as such and is no sensitivity.
  if (!std::isfinite(currentSen)) {
    engine::log("prefs: SensAim " + engine::formatShortest(currentSen) +
                " is not a number; using " + engine::formatShortest(kDefaultSensitivity));
    // Only the value in use is replaced; the stored one stays as it is until updateSliderValue
    // writes a new one.
    currentSen = kDefaultSensitivity;
  }
  if (senTxt) senTxt->text = engine::formatOneDecimal(currentSen);
  // GameplayController's resume sets Gameplay again; until then, the check at the end of the slow
  // motion sees Paused.
  if (GameManager::instance) GameManager::instance->gameState = GameState::Paused;
}

void LevelPause::updateSliderValue(float value) {
  engine::PrefsStore::setFloat("SensAim", value);
  // Reading back makes the text and MouseLook follow what the store holds, not the raw argument.
  currentSen = engine::PrefsStore::getFloat("SensAim");
  if (senTxt) senTxt->text = engine::formatOneDecimal(currentSen);
  if (mouseLook) mouseLook->setSensitivity(currentSen);
}

}  // namespace game
