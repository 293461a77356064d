// Adverts in a real (virtual) window, worked with the mouse as a player would: the interstitial
// after a won level and a rewarded video from the store are drawn over the game and closed by
// clicking their buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"
#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_screen.h"
#include "render/game_view.h"
#include "render/gl.h"
#include "render/screenshot.h"
#include "render/window.h"
#include "xvfb_display.h"

namespace rendertest {
namespace {

using engine::GameObject;

std::string shotPath(const std::string& name) {
  return std::string(COMMANDO_SHOT_DIR) + "/" + name + ".png";
}

class AdWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!display_.start(COMMANDO_XVFB, &why)) GTEST_SKIP() << "Xvfb unusable: " << why;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    e_.makeCurrent();
    game::resetGameStatics();
    game::installGame(e_, game::GameSetup{});
    ads_ = e_.system<kits::AdPlatform>();
    ads_->closesByItself = false;  // as in the window: only the player closes them
    window_ = render::Window::open(render::WindowConfig{}, &why);
    ASSERT_TRUE(window_) << why;
    view_ = std::make_unique<render::GameView>(*window_);
    view_->pumpEvents(e_);
  }
  void TearDown() override {
    view_.reset();
    window_.reset();
    game::resetGameStatics();
  }

  // Game time without drawing (cheap), then one drawn frame, read back.
  render::Pixels run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      view_->pumpEvents(e_);
      e_.runFrame(1.0 / 60.0);
    }
    return drawn();
  }
  render::Pixels drawn() {
    EXPECT_TRUE(view_->pumpEvents(e_));
    e_.runFrame(1.0 / 60.0);
    view_->drawFrame(e_, 1.f / 60.f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    render::Pixels px = render::readBackBuffer(window_->width(), window_->height());
    view_->swap();
    return px;
  }
  // A left click at the centre of the object, through SDL's event queue.
  void clickWithMouse(GameObject o) {
    ASSERT_TRUE(o.valid());
    const engine::Rect r = engine::screenRectOf(o);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event ev{};
      ev.type = type;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      ev.button.x = static_cast<Sint32>(r.x + r.width / 2);
      ev.button.y = static_cast<Sint32>(r.y + r.height / 2);
      ev.button.which = 0;
      ev.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
      SDL_PushEvent(&ev);
      drawn();
    }
  }
  kits::AdScreen* screen() {
    GameObject layer = e_.find("AdLayer");
    return layer.valid() ? layer.getComponent<kits::AdScreen>() : nullptr;
  }
  // The layer covers the frame: dark at the edges, the network's card in the middle.
  void expectLayerDrawn(const render::Pixels& px) {
    const uint8_t* corner = px.at(20, px.height - 20);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 60) << "the shade is not over the game";
    const uint8_t* card = px.at(px.width / 2, px.height / 2 + 120);
    EXPECT_GT(card[0] + card[1] + card[2], 150) << "no card in the middle";
  }

  XvfbDisplay display_;
  engine::Engine e_;
  kits::AdPlatform* ads_ = nullptr;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::GameView> view_;
};

TEST_F(AdWindowTest, TheInterstitialAfterAWonLevelIsDrawnAndClosedWithTheMouse) {
  engine::PrefsStore::setInt("TotalLevels", 1);
  engine::PrefsStore::setInt("SelectedLevel", 0);
  e_.loadSceneNow(game::kSceneGameplay);
  run(0.5);
  for (int i = 0; i < 3; ++i)
    e_.callOperation(*e_.findComponentByClass("GameManager"), "updateTerroristKills", {});
  // Slow motion, the completed panel, and its interstitial two seconds later.
  for (int i = 0; i < 60 * 8 && ads_->onScreen().empty(); ++i)
    run(0);
  ASSERT_EQ(ads_->onScreen(), "Facebook");
  render::Pixels px = drawn();
  render::writePng(shotPath("ad_interstitial"), px);
  expectLayerDrawn(px);
  ASSERT_NE(screen(), nullptr);
  EXPECT_FALSE(screen()->closeButton.activeInHierarchy()) << "close before the countdown";
  px = run(3.1);
  render::writePng(shotPath("ad_interstitial_close"), px);
  clickWithMouse(screen()->closeButton);
  EXPECT_EQ(ads_->onScreen(), "");
  EXPECT_EQ(e_.trace().count("ad", {{"network", "Facebook"}, {"action", "closed"}}), 1u);
  px = drawn();
  render::writePng(shotPath("ad_interstitial_closed"), px);
  EXPECT_TRUE(e_.find("Canvas/CompletePanel").activeInHierarchy());
}

TEST_F(AdWindowTest, ARewardedVideoFromTheStoreIsDrawnAndClosedWithTheMouse) {
  engine::PrefsStore::setInt("TotalCash", 0);
  e_.loadSceneNow(game::kSceneMenu);
  run(0.2);
  e_.callOperation(*e_.findComponentByClass("UIManager"), "OpenMenu", std::string("Store"));
  run(3.0);
  clickWithMouse(e_.find("Canvas/Store/FreeCashBtn"));
  ASSERT_EQ(ads_->onScreen(), "rewardedVideo");
  render::Pixels px = run(2.0);
  render::writePng(shotPath("ad_video"), px);
  expectLayerDrawn(px);
  // The progress bar fills from the left, in the bar's own colour.
  GameObject fill = screen()->progress.gameObject();
  const engine::Rect bar = engine::screenRectOf(fill);
  const uint8_t* played =
      px.at(static_cast<int>(bar.x + 4), static_cast<int>(bar.y + bar.height / 2));
  EXPECT_GT(played[0], 200);
  EXPECT_GT(played[1], 150);
  EXPECT_LT(played[2], 80);
  px = run(ads_->settings().videoSeconds);
  ASSERT_TRUE(screen()->closeButton.activeInHierarchy());
  render::writePng(shotPath("ad_video_end"), px);
  clickWithMouse(screen()->closeButton);
  EXPECT_EQ(ads_->onScreen(), "");
  run(0.1);
  EXPECT_EQ(engine::PrefsStore::getInt("TotalCash"), 100);
}

}  // namespace
}  // namespace rendertest
