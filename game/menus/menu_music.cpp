/*
 * Looks up a SoundController when the component starts and has it play the menu tune; if none is
 * found, nothing happens.
 */
#include "game/menus/menu_music.h"

#include "engine/core/engine.h"
#include "game/shared/sound_controller.h"

namespace game {

const engine::ClassInfo& MenuMusic::staticClassInfo() {
  static const auto info =
      engine::describeClass<MenuMusic, engine::Component>("MenuMusic", [](auto&) {});
  return info;
}

void MenuMusic::start() {
  if (auto* sound = engine::findObjectOfType<SoundController>()) sound->MenuMusicPlay();
}

}  // namespace game
