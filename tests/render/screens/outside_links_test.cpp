// The menu's outside links in the real window reach the system browser: a stand-in `xdg-open`
// first on PATH (what SDL_OpenURL runs on Linux) records each address it is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"

namespace screentest {
namespace {

using OutsideLinksTest = WindowGameTest;

// Puts a stand-in browser first on PATH for the test's lifetime; `opened()` lists what it got.
class StandInBrowser {
 public:
  StandInBrowser() : dir_(std::string(COMMANDO_SHOT_DIR) + "/stand-in-browser") {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string script = dir_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    saved_ = path ? path : "";
    setenv("PATH", (dir_ + ":" + saved_).c_str(), 1);
  }
  ~StandInBrowser() { setenv("PATH", saved_.c_str(), 1); }
  std::string log() const { return dir_ + "/opened.txt"; }
  std::vector<std::string> opened() const {
    std::vector<std::string> lines;
    std::ifstream in(log());
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }

 private:
  std::string dir_, saved_;
};

TEST_F(OutsideLinksTest, PrivacyAndMoreGamesOpenInTheBrowserAndShareShowsANote) {
  StandInBrowser browser;
  const GameRun run = runInWindow("outside_links",
                                  "load 2\n"
                                  "until scene 2 within 10\n"
                                  "wait 0.6\n"
                                  "click Canvas/MainMenu/PrivacyBtn\n"
                                  "click Canvas/MainMenu/MoreGamesBtn\n"
                                  "wait 1\n"
                                  "screenshot {dir}/before_share.png\n"
                                  "click Canvas/MainMenu/ShareBtn\n"
                                  "wait 0.2\n"
                                  "screenshot {dir}/share_note.png\n"
                                  "wait 3.2\n"
                                  "screenshot {dir}/after_note.png\n");
  ASSERT_EQ(run.status, 0) << run.report;
  // The note is the window's own, drawn at the foot of the menu under its row of links, and goes
  // again.
  const Shot before = loadShot(run.file("before_share.png"));
  const Shot shown = loadShot(run.file("share_note.png"));
  const Shot after = loadShot(run.file("after_note.png"));
  ASSERT_FALSE(before.empty() || shown.empty() || after.empty());
  const int x = before.width * 3 / 10, y = before.height * 93 / 100;
  const int w = before.width * 4 / 10, h = before.height / 36;
  EXPECT_GT(changedShare(before, shown, x, y, w, h), 0.3) << "no note over the menu";
  EXPECT_GT(meanLuma(shown, x, y, w, h), meanLuma(before, x, y, w, h) + 100) << "a light box";
  EXPECT_LT(changedShare(before, after, x, y, w, h), 0.02) << "the note stays";
  // SDL hands the address over from a child process; give it a moment.
  for (int i = 0; i < 50 && browser.opened().size() < 2; ++i)
    std::system("sleep 0.1");
  const std::vector<std::string> opened = browser.opened();
  ASSERT_EQ(opened.size(), 2u) << "the stand-in browser got: " << opened.size() << " addresses";
  EXPECT_EQ(opened[0], "https://halvik.games/privacy-policy");
  EXPECT_EQ(opened[1].rfind("https://", 0), 0u) << opened[1];
  EXPECT_NE(opened[1].find("/store/apps/developer?id="), std::string::npos) << opened[1];
}

}  // namespace
}  // namespace screentest
