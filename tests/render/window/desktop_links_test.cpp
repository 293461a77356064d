// The share sheet's desktop stand-in in a real (virtual) window: the menu's Share puts the text
// on the clipboard and shows the note; only web addresses reach the browser.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/engine.h"
#include "game/menus/fb_logger.h"
#include "game/scenes/game_setup.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_list.h"
#include "render/desktop_links.h"
#include "render/window.h"
#include "xvfb_display.h"

namespace rendertest {
namespace {

TEST(DesktopLinks, OnlyWebAddressesGoToTheBrowser) {
  struct Case {
    const char* url;
    bool web;
  };
  for (const Case c : {Case{"https://halvik.games/privacy-policy", true},
                       {"http://play.example/store/apps/details?id=com.a.b", true},
                       {"https://", false},
                       {"https:///etc/passwd", false},
                       {"file:///etc/passwd", false},
                       {"--help", false},
                       {"javascript:alert(1)", false},
                       {"https://a.example/x y", false},
                       {"https://a.example/\n--x", false},
                       {"market://details?id=com.a.b", false}}) {
    EXPECT_EQ(render::isWebAddress(c.url), c.web) << c.url;
  }
}

TEST(DesktopLinks, ShareCopiesTheTextAndShowsTheNoteForAWhile) {
  XvfbDisplay display;
  std::string why;
  if (!display.start(COMMANDO_XVFB, &why)) GTEST_SKIP() << "Xvfb unusable: " << why;
  engine::Engine e;
  e.makeCurrent();
  game::resetGameStatics();
  game::installGame(e, game::GameSetup{});
  {
    auto window = render::Window::open(render::WindowConfig{}, &why);
    ASSERT_TRUE(window) << why;
    render::installDesktopLinks(e);
    e.loadSceneNow(game::kSceneMenu);
    e.runFrame();
    auto* sharer = e.findObjectOfType<game::FbLogger>();
    ASSERT_NE(sharer, nullptr);
    sharer->ShareAapp();
    char* copied = SDL_GetClipboardText();
    const std::string text = copied ? copied : "";
    SDL_free(copied);
    EXPECT_EQ(text.rfind("Check out Commando", 0), 0u) << text;
    EXPECT_NE(text.find("/store/apps/details?id="), std::string::npos) << text;
    for (int i = 0; i < 3; ++i)
      e.runFrame();
    ASSERT_TRUE(e.find("ShareNote").valid());
    for (int i = 0; i < static_cast<int>(render::kNoteSeconds * 60.f) + 2; ++i)
      e.runFrame();
    EXPECT_FALSE(e.find("ShareNote").valid()) << "the note goes after its time";
  }
  game::resetGameStatics();
}

}  // namespace
}  // namespace rendertest
