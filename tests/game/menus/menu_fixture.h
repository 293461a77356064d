// The real menu scene in a headless engine with preferences in memory. Statics that hold
// handles are cleared first: a handle from an earlier test's engine must not resolve here.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gamestate/game_data.h"
#include "game/menus/ui_manager.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"

namespace menutest {

using namespace engine;
using game::UIManager;

struct MenuFixture : ::testing::Test {
  Engine e;

  MenuFixture() {
    e.makeCurrent();
    game::resetGameStatics();
    game::installGame(e, game::GameSetup{});
  }
  ~MenuFixture() override { game::resetGameStatics(); }

  void enterMenu() {
    e.loadSceneNow(game::kSceneMenu);
    e.runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      e.runFrame();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
  UIManager& ui() { return *e.findObjectOfType<UIManager>(); }
  CanvasGroup& menu(const std::string& name) {
    return *e.find("Canvas/" + name).getComponent<CanvasGroup>();
  }
  std::string text(const std::string& path) const {
    GameObject o = e.find(path);
    if (!o) return "<no " + path + ">";
    auto* t = o.getComponent<Text>();
    return t ? t->text : "<no text on " + path + ">";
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
  bool white(int level) {
    return ui().LevelButtons[static_cast<std::size_t>(level)]->requireComponent<Image>().color ==
           Color{1.f, 1.f, 1.f, 1.f};
  }
  std::size_t clicks() {
    return e.trace().count("sound", {{"clip", "click"}, {"mode", "oneshot"}});
  }
};

}  // namespace menutest
