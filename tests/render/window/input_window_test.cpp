// The gameplay scene in a real (virtual) window as a player works it: input through SDL as a
// player's devices send it (several fingers at once, each keeping the control it pressed; the
// desktop's keys and mouse through the X server by xdotool), and the arrows at the screen edge
// toward soldiers out of view who are after the player.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/combat_reader.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform/prefs_store.h"
#include "game/enemies/terrorist_ai.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/input_control.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/touch/touch_pad.h"
#include "render/game_view.h"
#include "render/screenshot.h"
#include "render/window.h"
#include "xvfb_display.h"

namespace rendertest {
namespace {

class InputWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!display_.start(COMMANDO_XVFB, &why)) GTEST_SKIP() << "Xvfb unusable: " << why;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    e_.makeCurrent();
    game::resetGameStatics();
    game::installGame(e_, game::GameSetup{});
    window_ = render::Window::open(render::WindowConfig{}, &why);
    ASSERT_TRUE(window_) << why;
    view_ = std::make_unique<render::GameView>(*window_);
    view_->setCombatSource(app::CombatReader{});
    view_->pumpEvents(e_);
    engine::PrefsStore::setInt("TotalLevels", 1);
    engine::PrefsStore::setInt("SelectedLevel", 0);
    e_.loadSceneNow(game::kSceneGameplay);
    frames(2);
    auto* gc = e_.findObjectOfType<game::GameplayController>();
    ASSERT_NE(gc, nullptr);
    gc->_levelObjectivePanel.setActive(false);
    frames(2);
  }
  void TearDown() override {
    view_.reset();
    window_.reset();
    game::resetGameStatics();
  }
  // Runs and draws frames; the last one as drawn.
  render::Pixels frames(int count) {
    render::Pixels px;
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(view_->pumpEvents(e_));
      e_.runFrame(1.0 / 60.0);
      view_->drawFrame(e_, 1.f / 60.f, true);
      if (i + 1 == count) px = render::readBackBuffer(window_->width(), window_->height());
      view_->swap();
    }
    return px;
  }
  // Runs xdotool against the test's X server; false when it failed.
  static bool xdotool(const std::string& args) {
    return std::system((std::string("'") + COMMANDO_XDOTOOL + "' " + args).c_str()) == 0;
  }
  // A finger event as a touch screen sends it, at a share of the window.
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event ev{};
    ev.type = type;
    ev.tfinger.touchId = 1;
    ev.tfinger.fingerId = id;
    ev.tfinger.x = x;
    ev.tfinger.y = y;
    ev.tfinger.pressure = 1.f;
    SDL_PushEvent(&ev);
  }

  engine::Vec3 feet() { return e_.findObjectOfType<kits::FPSPlayer>()->gameObject().position(); }
  float yaw() { return e_.findObjectOfType<kits::MouseLook>()->rotationX; }
  game::InputControl& input() { return *e_.findObjectOfType<game::InputControl>(); }
  engine::InputSystem& in() { return e_.requireSystem<engine::InputSystem>(); }

  XvfbDisplay display_;
  engine::Engine e_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GameView> view_;
};

TEST_F(InputWindowTest, EachFingerKeepsTheControlItPressed) {
  // The left thumb on the stick, the right one on the view, a third finger on Fire.
  finger(SDL_FINGERDOWN, 11, 0.13f, 0.76f);
  finger(SDL_FINGERDOWN, 12, 0.70f, 0.40f);
  frames(2);
  const float yaw0 = yaw();
  const engine::Vec3 from = feet();
  for (int i = 1; i <= 10; ++i) {
    finger(SDL_FINGERMOTION, 11, 0.13f, 0.76f - 0.02f * static_cast<float>(i));
    finger(SDL_FINGERMOTION, 12, 0.70f + 0.02f * static_cast<float>(i), 0.40f);
    frames(1);
  }
  finger(SDL_FINGERDOWN, 13, 0.833f, 0.685f);
  frames(30);
  EXPECT_GT(input().moveY, 0.5f) << "the stick follows its own finger";
  EXPECT_NEAR(yaw() - yaw0, 0.2f * 450.f * 0.4f, 2.f) << "the view follows its own finger";
  EXPECT_TRUE(input().canFire) << "and Fire is held by a third";
  EXPECT_GT(engine::length(feet() - from), 1.f);
  finger(SDL_FINGERUP, 11, 0.13f, 0.56f);
  finger(SDL_FINGERUP, 13, 0.833f, 0.685f);
  frames(2);
  EXPECT_EQ(input().moveY, 0.f);
  EXPECT_FALSE(input().canFire);
  // The view's finger is still down and still turns it.
  const float held = yaw();
  finger(SDL_FINGERMOTION, 12, 0.95f, 0.40f);
  frames(2);
  EXPECT_GT(yaw(), held + 5.f);
}

TEST_F(InputWindowTest, AKeyMovesThePlayerAndTheMouseTurnsTheView) {
  if (std::string(COMMANDO_XDOTOOL).empty()) GTEST_SKIP() << "no xdotool";
  // The pointer over the window gives it the keyboard.
  ASSERT_TRUE(xdotool("mousemove 640 360"));
  frames(5);
  const engine::Vec3 from = feet();
  ASSERT_TRUE(xdotool("keydown w"));
  frames(40);
  ASSERT_TRUE(xdotool("keyup w"));
  frames(2);
  EXPECT_GT(engine::length(feet() - from), 1.f) << "W walked the player";

  // A click on the view captures the mouse; moving it then turns the view.
  ASSERT_TRUE(xdotool("mousemove 1000 250 click 1"));
  frames(5);
  ASSERT_TRUE(in().pointerCaptured());
  const float yaw0 = yaw();
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(xdotool("mousemove_relative -- 40 0"));
    frames(2);
  }
  EXPECT_GT(yaw() - yaw0, 20.f) << "320 pixels of mouse motion turn the view";
  ASSERT_TRUE(xdotool("mousedown 1"));
  frames(3);
  EXPECT_TRUE(input().canFire) << "the left button fires";
  ASSERT_TRUE(xdotool("mouseup 1 key Escape"));
  frames(3);
  EXPECT_FALSE(in().pointerCaptured());
  EXPECT_FALSE(input().canFire);
  EXPECT_TRUE(e_.findObjectOfType<game::GameplayController>()->gamePaused);
}

// The arrow's orange, which neither sky nor sand has.
int arrowPixels(const render::Pixels& px, int x0, int x1) {
  int n = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = px.at(x, y);
      n += p[0] > 220 && p[1] > 110 && p[1] < 170 && p[2] < 70;
    }
  return n;
}

TEST_F(InputWindowTest, AnArrowAtTheEdgePointsToAnAlertedSoldierOutOfView) {
  // Turned a quarter to the left: the soldiers ahead now stand off the right of the screen.
  auto* pad = e_.findObjectOfType<kits::TouchPad>();
  pad->holdDrag(-22.5f, 0.f);
  frames(10);
  pad->releaseDrag();
  const int w = window_->width();
  // The edge strips, where only an arrow can be orange (the stick's knob is further in).
  const auto edges = [w](const render::Pixels& px) {
    return std::pair{arrowPixels(px, 0, 90), arrowPixels(px, w - 90, w)};
  };
  render::Pixels calm = frames(3);
  EXPECT_EQ(edges(calm), (std::pair{0, 0})) << "no arrow while nobody is after the player";
  e_.findObjectOfType<game::TerroristAI>()->setAlert();
  render::Pixels alerted = frames(3);
  render::writePng(std::string(COMMANDO_SHOT_DIR) + "/offscreen_arrow.png", alerted);
  EXPECT_EQ(edges(alerted).first, 0);
  EXPECT_GT(edges(alerted).second, 150) << "an arrow at the right edge";
}

}  // namespace
}  // namespace rendertest
