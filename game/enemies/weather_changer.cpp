#include "game/enemies/weather_changer.h"

#include "engine/core/engine.h"
#include "engine/ui/gui.h"
#include "game/gamestate/game_manager.h"

namespace game {

const engine::ClassInfo& WeatherChanger::staticClassInfo() {
  using W = WeatherChanger;
  static const auto info =
      engine::describeClass<W, engine::Component>("WeatherChanger", [](auto& c) {
        c.field("effect1", &W::effect1);
        c.field("effect2", &W::effect2);
        c.field("effect3", &W::effect3);
        c.field("effect4", &W::effect4);
      });
  return info;
}

void WeatherChanger::onGUI() {
  // A paused, won or lost level covers the screen with its panel: the row would lie over it
  // and switch the weather behind it.
  if (GameManager::instance && GameManager::instance->gameState != GameState::Gameplay) return;
  engine::Gui::space(20.f);
  engine::Gui::beginHorizontal();
  if (engine::Gui::button("Rain")) showOnly(&effect1);
  if (engine::Gui::button("Snow")) showOnly(&effect2);
  if (engine::Gui::button("Sand Storm")) showOnly(&effect3);
  if (engine::Gui::button("Polar Lights")) showOnly(nullptr);
  engine::Gui::endHorizontal();
}

// Compares addresses, not contents: &effect2 gives off, on, off, while nullptr matches no member
// and so turns every valid one off.
void WeatherChanger::showOnly(const engine::GameObject* shown) {
  for (engine::GameObject* effect : {&effect1, &effect2, &effect3})
    if (effect->valid()) effect->setActive(effect == shown);
}

}  // namespace game
