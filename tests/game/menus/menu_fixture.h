// The real menu scene, for the menu, level-list, store and settings tests.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gamestate/game_data.h"
#include "game/menus/ui_manager.h"
#include "game/scenes/scene_list.h"
#include "tests/game/game_fixture.h"

namespace menutest {

using namespace engine;
using game::UIManager;

struct MenuFixture : gametest::GameFixture {
  // Loads the scene afresh and runs its first frame, in which the start-up code reads the prefs;
  // whatever a test stores must be written before this call.
  void enterMenu() {
    e.loadSceneNow(game::kSceneMenu);
    e.runFrame();
  }
  // Searched for on each call, since another enterMenu() replaces the scene and the component with
  // it.
  UIManager& ui() { return *e.findObjectOfType<UIManager>(); }
  CanvasGroup& menu(const std::string& name) {
    return *e.find("Canvas/" + name).getComponent<CanvasGroup>();
  }
  int levelCount() const {
    return static_cast<int>(game::GameData::Instance->Missions[0].Levels.size());
  }
  int hiddenLocks() {
    int n = 0;
    for (GameObject lock : ui().lockButtons)
      n += lock.activeSelf() ? 0 : 1;
    return n;
  }
  // White marks an open level; the index starts at 0.
  bool white(int level) {
    return ui().LevelButtons[static_cast<std::size_t>(level)]->requireComponent<Image>().color ==
           Color{1.f, 1.f, 1.f, 1.f};
  }
  // Counts over the whole trace, including the click on entry, so tests often compare with an
  // earlier count.
  std::size_t clicks() {
    return e.trace().count("sound", {{"clip", "click"}, {"mode", "oneshot"}});
  }
};

}  // namespace menutest
