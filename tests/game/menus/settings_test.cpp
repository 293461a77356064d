/*
 * Checks the sound and music switches of the settings pop-up through their stored values, their
 * pictures and the sounds they cause. The stored values run against the key names: 1 means off and
 * 0 means on. Each switch acts at once, and the menu reads the same values on its next entry.
 */
#include "game/menus/settings_pop_up.h"
#include "tests/game/menus/menu_fixture.h"

namespace menutest {
namespace {

struct Settings : MenuFixture {
  // Opens the panel if it is hidden and runs a frame so that the pop-up has started before its
  // fields are used.
  game::SettingsPopUp& pop() {
    if (!ui().settingsPanel.activeSelf()) {
      ui().settingsPanel_On();
      e.runFrame();
    }
    return *e.find("Canvas/SettingsPanel").getComponent<game::SettingsPopUp>();
  }
  std::string soundPicture() { return pop().soundImg->shownPicture(); }
  std::string musicPicture() { return pop().musicImg->shownPicture(); }
};

TEST_F(Settings, FreshInstallationShowsBothSwitchesOn) {
  enterMenu();
  EXPECT_EQ(soundPicture(), "sound_on");
  EXPECT_EQ(musicPicture(), "music_on");
  EXPECT_TRUE(pop().soundController.get() != nullptr);
}

TEST_F(Settings, SoundToggleStoresOneThenZeroAndClicksOnlyWhenSwitchedOn) {
  enterMenu();
  game::SettingsPopUp& p = pop();
  // Taken after pop(), because opening the panel plays a click itself.
  const std::size_t before = clicks();
  p.SoundBtnClick();
  EXPECT_EQ(PrefsStore::getInt("IsSoundOn"), 1);
  EXPECT_EQ(clicks(), before);
  EXPECT_EQ(soundPicture(), "sound_off");
  EXPECT_EQ(e.trace().count("log", {{"text", "sound == True"}}), 1u);
  p.SoundBtnClick();
  EXPECT_EQ(PrefsStore::getInt("IsSoundOn"), 0);
  // Switching back on stores a zero; it does not remove the key.
  EXPECT_TRUE(PrefsStore::hasKey("IsSoundOn"));
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(soundPicture(), "sound_on");
  EXPECT_EQ(e.trace().count("log", {{"text", "sound == False"}}), 1u);
}

TEST_F(Settings, MusicToggleStopsAndRestartsTheMenuMusic) {
  enterMenu();
  game::SettingsPopUp& p = pop();
  const std::size_t before = clicks();
  p.MusicBtnClick();
  EXPECT_EQ(PrefsStore::getInt("IsMusicOn"), 1);
  EXPECT_EQ(e.trace().count("sound", {{"mode", "stop"}}), 1u);
  EXPECT_EQ(musicPicture(), "music_off");
  p.MusicBtnClick();
  EXPECT_EQ(PrefsStore::getInt("IsMusicOn"), 0);
  // One start comes from entering the menu and one from switching the music back on.
  EXPECT_EQ(e.trace().count("sound", {{"clip", "music_menu"}, {"mode", "play"}}), 2u);
  EXPECT_EQ(musicPicture(), "music_on");
  // The click follows the sound switch, which stayed on.
  EXPECT_EQ(clicks(), before + 2);
}

TEST_F(Settings, MusicOffKeepsTheMenuSilentOnTheNextEntry) {
  // Both are stored as off before the entry, so even the click that opens the first menu is
  // missing from the trace.
  PrefsStore::setInt("IsMusicOn", 1);
  PrefsStore::setInt("IsSoundOn", 1);
  enterMenu();
  EXPECT_EQ(e.trace().count("sound"), 0u);
  EXPECT_EQ(soundPicture(), "sound_off");
  EXPECT_EQ(musicPicture(), "music_off");
}

TEST_F(Settings, CloseHidesThePopUp) {
  enterMenu();
  pop().CloseBtnClick();
  EXPECT_FALSE(ui().settingsPanel.activeSelf());
}

}  // namespace
}  // namespace menutest
