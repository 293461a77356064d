// The share sheet's desktop stand-in in a real (virtual) window: the menu's Share puts the text
// on the clipboard and shows the note; only web addresses reach the browser.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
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

std::size_t objectCount(const engine::Engine& e) {
  std::size_t n = 0;
  e.forEachObject([&n](engine::GameObject) { return ++n, true; }, true);
  return n;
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
    const std::size_t objectsBefore = objectCount(e);
    sharer->ShareAapp();
    e.runFrame();
    char* copied = SDL_GetClipboardText();
    const std::string text = copied ? copied : "";
    SDL_free(copied);
    EXPECT_EQ(text.rfind("Check out Commando", 0), 0u) << text;
    EXPECT_NE(text.find("/store/apps/details?id="), std::string::npos) << text;
    const double now = render::desktopNoteClock();
    EXPECT_EQ(render::desktopNote(now).value_or(""), render::kShareNote);
    EXPECT_FALSE(render::desktopNote(now + render::kNoteSeconds + 0.1).has_value())
        << "the note goes after its time";
    // The note is the window's, not the scene's: the game holds the same objects as a headless
    // run of the same input, which its replay depends on.
    EXPECT_EQ(objectCount(e), objectsBefore);
  }
  game::resetGameStatics();
}

}  // namespace
}  // namespace rendertest
