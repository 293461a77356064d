// Screenshots of the menus and the HUD in the real window: every control shows its state.
// Rects are the builders' canvas rects at 1280 x 720 (two thirds of the 1920 x 1080 canvas).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game_run.h"

namespace screentest {
namespace {

// The tests drive the real game window with a script of loads, clicks, touches and waits, then
// judge the screenshots it saved by their colours. Each one asserts the exit status first, since
// pictures from a failed run prove nothing. The helpers reduce a rectangle to one number, such as
// a contrast, a position or a count of matching pixels, which is held against a limit. Positions
// are pixels from the top left, so they fit only a 1280 x 720 shot.
struct Box {
  int x, y, w, h;
};

// The weights add up to 1, so the result stays within 0..255.
double luma(const uint8_t* p) {
  return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

// Spread between the label's brightest pixels and the tile behind them.
double labelContrast(const Shot& s, Box b) {
  std::vector<double> l;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x)
      l.push_back(luma(s.at(x, y)));
  std::sort(l.begin(), l.end());
  // The median stands for the tile, which holds while the label covers less than half the box; the
  // 99th percentile stands for the label, so a few stray bright pixels do not count. A 66 x 50 box
  // gives 3300 values and the result is l[3267] - l[1650]. Nothing here clips the box, so it must
  // be non-empty and lie inside the shot.
  return l[l.size() * 99 / 100] - l[l.size() / 2];
}

// Strong red, fair green, little blue. The last condition tightens the blue limit while red is
// below 230: (210, 150, 120) passes the first three but fails with a gap of 90.
bool isKnob(const uint8_t* p) {
  return p[0] > 200 && p[1] > 140 && p[2] < 130 && p[0] - p[2] > 100;
}

double knobX(const Shot& s) {
  double sum = 0;
  long n = 0;
  // Only the lower left is searched, at 1280 x 720 rows 360 to 719 and columns 0 to 425.
  for (int y = s.height / 2; y < s.height; ++y)
    for (int x = 0; x < s.width / 3; ++x)
      if (isKnob(s.at(x, y))) {
        sum += x;
        ++n;
      }
  // Fifty matches or fewer may be stray pixels and give -1, which no real mean can be; an empty
  // shot ends here too.
  return n > 50 ? sum / static_cast<double>(n) : -1.0;
}

// Pixels inside the box that pass.
template <typename Pass>
int countIn(const Shot& s, Box b, Pass pass) {
  int n = 0;
  // Clipped at the right and bottom edges only, so x and y must not be negative. An empty shot
  // counts 0.
  for (int y = b.y; y < b.y + b.h && y < s.height; ++y)
    for (int x = b.x; x < b.x + b.w && x < s.width; ++x)
      if (pass(s.at(x, y))) ++n;
  return n;
}

// Green must lead both other channels by more than 50, so white or grey text fails however bright
// it is.
bool isOwnedGreen(const uint8_t* p) {
  return p[1] > 150 && p[1] > p[0] + 50 && p[1] > p[2] + 50;
}

using ScreenStatesTest = WindowGameTest;

TEST_F(ScreenStatesTest, MenuButtonsShowAPressAndTheSoundSwitchShowsOff) {
  const GameRun run =
      runInWindow("menu",
                  "load 2\nuntil scene 2 within 10\nwait 0.7\n"
                  "screenshot {dir}/menu.png\n"
                  "touch begin 640 307\nwait 0.2\n"
                  "screenshot {dir}/menu_held.png\n"
                  "touch move 640 40\ntouch end\nwait 0.2\n"  // slid off: no click
                  "call @UIManager settingsPanel_On\nwait 0.3\n"
                  "screenshot {dir}/sound_on.png\n"
                  "click Canvas/SettingsPanel/Box/SoundBtn\nwait 0.3\n"
                  "expect prefs int IsSoundOn == 1\n"  // the saved flag reads 1 for off
                  "screenshot {dir}/sound_off.png\n");
  ASSERT_EQ(run.status, 0) << run.report;
  const Shot menu = loadShot(run.file("menu.png")), held = loadShot(run.file("menu_held.png"));
  // The scripted touch at (640, 307) is the middle of this box: 500 + 280 / 2 and 270 + 73 / 2.
  const Box play{500, 270, 280, 73};
  EXPECT_GT(changedShare(menu, held, play.x, play.y, play.w, play.h), 0.3) << "no pressed look";
  EXPECT_LT(changedShare(menu, held, 0, 560, 1280, 100), 0.01) << "other buttons changed";
  const Shot on = loadShot(run.file("sound_on.png")), off = loadShot(run.file("sound_off.png"));
  EXPECT_GT(changedShare(on, off, 407, 247, 200, 146), 0.3) << "the switch looks the same";
  EXPECT_LT(changedShare(on, off, 673, 247, 200, 146), 0.01) << "music changed with sound";
}

// The menu's first frame is the menu, not the bare sky behind a fade, and it takes a click.
TEST_F(ScreenStatesTest, TheMenuIsThereAndTakesAClickFromItsFirstFrame) {
  // Only one frame runs between the load and the screenshot, with no wait, so a fade still under
  // way would be caught.
  const GameRun run = runInWindow("menu_entry",
                                  "load 2\nframes 1\nscreenshot {dir}/first.png\n"
                                  "click Canvas/MainMenu/SettingsBtn\nframes 1\n"
                                  "expect active Canvas/SettingsPanel\n");
  ASSERT_EQ(run.status, 0) << run.report;
  const Shot s = loadShot(run.file("first.png"));
  ASSERT_FALSE(s.empty());
  auto skyBlue = [](const uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 50; };
  EXPECT_EQ(countIn(s, {0, 0, s.width, s.height}, skyBlue), 0) << "the sky shows through";
  auto letter = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(countIn(s, {500, 270, 280, 73}, letter), 50) << "no Play button drawn";
}

TEST_F(ScreenStatesTest, LevelLabelsStandOutOnUnlockedAndLockedTiles) {
  const GameRun run = runInWindow("levels",
                                  "load 2\nuntil scene 2 within 10\nwait 0.2\n"
                                  "call @UIManager OpenMenu LevelSelection\nwait 0.7\n"
                                  "screenshot {dir}/levels.png\n");
  ASSERT_EQ(run.status, 0) << run.report;
  const Shot s = loadShot(run.file("levels.png"));
  ASSERT_FALSE(s.empty());
  EXPECT_GT(labelContrast(s, {60, 215, 66, 50}), 120.0) << "level 1";
  // A locked label may be dimmer, so it needs half the contrast asked of level 1.
  EXPECT_GT(labelContrast(s, {150, 215, 66, 50}), 60.0) << "level 2, locked";
}

TEST_F(ScreenStatesTest, StoreRowsShowTheWeaponItsFiguresAndWhetherItIsOwnedInsideTheRow) {
  // The MP5 pref is set before scene 2 loads, so it is in place when the store opens.
  const GameRun run = runInWindow("store_owned",
                                  "prefs int MP5 1\nload 2\nuntil scene 2 within 10\nwait 0.2\n"
                                  "call @UIManager OpenMenu Store\nwait 0.7\n"
                                  "screenshot {dir}/store.png\n");
  ASSERT_EQ(run.status, 0) << run.report;
  const Shot s = loadShot(run.file("store.png"));
  ASSERT_FALSE(s.empty());
  const uint8_t* plate = s.at(60, 300);  // the cards' own colour, left of the first picture
  // `plate` points into the pixels of `s`, so `s` must outlive this lambda.
  auto onPlate = [plate](const uint8_t* p) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[c] - plate[c]) > 20) return false;
    return true;
  };
  auto differs = [&](const uint8_t* p) { return !onPlate(p); };
  auto bright = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  // Cards of Shotgun, MP5 (owned), AK47, M4 and the sniper rifle, 240 pixels apart.
  for (int i = 0; i < 5; ++i) {
    // Centres run 160, 400, 640, 880, 1120; for the MP5 at i = 1 the picture box covers x 317 to
    // 482.
    const int cx = 160 + 240 * i;
    EXPECT_GT(countIn(s, {cx - 83, 292, 166, 53}, differs), 800) << "no picture on card " << i;
    EXPECT_GT(countIn(s, {cx - 105, 396, 210, 40}, bright), 150) << "no figures on card " << i;
    const Box lower{cx - 100, 480, 200, 60};
    if (i == 1)
      EXPECT_GT(countIn(s, lower, isOwnedGreen), 300) << "the owned MP5 has no owned mark";
    else
      EXPECT_EQ(countIn(s, lower, isOwnedGreen), 0) << "card " << i << " is not owned";
  }
  // The owned one offers no purchase: its lower end is bare plate but for the mark.
  EXPECT_LT(meanLuma(s, 300, 548, 200, 20), 60.0);
  // The gaps between the five rows, where the description lines are.
  for (int gapX : {276, 516, 756, 996})
    EXPECT_LT(meanLuma(s, gapX, 313, 8, 120), 45.0) << "text in the gap at x " << gapX;
}

TEST_F(ScreenStatesTest, TheWeatherRowIsGoneUnderThePausePanel) {
  const GameRun run = runInWindow("weather_row",
                                  "prefs int SelectedLevel 0\nload 4\nuntil scene 4 within 20\n"
                                  "click Canvas/ObjectivePanel/CloseBtn\nwait 0.5\n"
                                  "screenshot {dir}/playing.png\n"
                                  "click Canvas/HUD/PauseBtn\nuntil advert none within 8\n"
                                  "wait 0.3\nscreenshot {dir}/paused.png\n");
  ASSERT_EQ(run.status, 0) << run.report;
  // The row's buttons have a light grey rim, which nothing else at the top left has.
  auto rim = [](const uint8_t* p) {
    // Each channel may be up to 15 off, so blue passes from 195 to 225.
    return std::abs(p[0] - 200) < 16 && std::abs(p[1] - 200) < 16 && std::abs(p[2] - 210) < 16;
  };
  const Box row{0, 16, 420, 40};
  // This also shows that the filter finds the row at all, which gives the zero below its meaning.
  EXPECT_GT(countIn(loadShot(run.file("playing.png")), row, rim), 200) << "no weather row";
  EXPECT_EQ(countIn(loadShot(run.file("paused.png")), row, rim), 0) << "row over the panel";
}

TEST_F(ScreenStatesTest, TheStickKnobFollowsTheFinger) {
  // Both screenshots come before `touch end`, while the finger still holds the stick.
  const GameRun run = runInWindow("stick",
                                  "prefs int SelectedLevel 0\nload 4\nuntil scene 4 within 20\n"
                                  "click Canvas/ObjectivePanel/CloseBtn\nwait 0.5\n"
                                  "touch begin 173 547\nwait 0.2\n"
                                  "screenshot {dir}/grabbed.png\n"
                                  "touch move 263 547\nwait 0.2\n"
                                  "screenshot {dir}/pushed.png\n"
                                  "touch end\nwait 0.2\n");
  ASSERT_EQ(run.status, 0) << run.report;
  const double grabbed = knobX(loadShot(run.file("grabbed.png")));
  const double pushed = knobX(loadShot(run.file("pushed.png")));
  ASSERT_GT(grabbed, 0) << "no knob on screen";
  EXPECT_NEAR(grabbed, 173, 15);
  // The finger went from x 173 to 263, hence 90. A knob missing from the second shot makes
  // `pushed` -1 and the difference about -174, which fails here.
  EXPECT_NEAR(pushed - grabbed, 90, 15);
}

}  // namespace
}  // namespace screentest
