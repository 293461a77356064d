/*
 * Plays levels through the gameplay fixture and checks the objective, pause, complete and failed
 * panels. The tests act through the controller, the manager and the widgets, then read the outcome
 * from panel texts, stored preferences and the trace, where advert requests appear as messages to
 * the camera. A level must be started before any panel is used.
 */
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/gamestate/level_pause.h"
#include "gameplay_fixture.h"
#include "kits/fps/mouse_look.h"

namespace gametest {
namespace {

using PanelsTest = GameplayFixture;

std::size_t showAds(GameplayFixture& f) {
  return f.count("message", {{"target", "Player/Main Camera"}, {"name", "ShowAd"}});
}
std::size_t loadAds(GameplayFixture& f) {
  return f.count("message", {{"target", "Player/Main Camera"}, {"name", "LoadAd"}});
}

TEST_F(PanelsTest, ObjectivePanelShowsTheLevelAndClosesOnce) {
  startLevel(1, 2);
  GameObject panel = gc()._levelObjectivePanel;
  ASSERT_TRUE(shown(panel));
  EXPECT_EQ(text("Canvas/ObjectivePanel/RewardTxt"), "100");
  EXPECT_EQ(text("Canvas/ObjectivePanel/ObjectiveTxt"), "Secure the village: kill 4 terrorists");
  auto& close = e.find("Canvas/ObjectivePanel/CloseBtn").requireComponent<Button>();
  EXPECT_EQ(close.onClick.listenerCount(), 1);
  close.click();
  EXPECT_FALSE(shown(panel));
  panel.setActive(true);
  EXPECT_EQ(close.onClick.listenerCount(), 1) << "showing again does not add a second listener";
}

TEST_F(PanelsTest, PauseRequestsAnInterstitialAndResumePreloads) {
  startLevel(0, 1);
  EXPECT_EQ(loadAds(*this), 1u) << "the level start preloads";
  EXPECT_FALSE(PrefsStore::hasKey("SensAim"));
  gc().GamePause();
  EXPECT_EQ(showAds(*this), 1u);
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_EQ(gm().gameState, GameState::Paused);
  EXPECT_TRUE(shown(gc()._levelPaused));
  EXPECT_FLOAT_EQ(PrefsStore::getFloat("SensAim"), 3.f);
  EXPECT_EQ(text("Canvas/PausePanel/SenTxt"), "3.0");
  auto* look = e.findObjectOfType<kits::MouseLook>();
  const float configured = look->sensitivity;
  EXPECT_NE(configured, 3.f) << "the saved value reaches the look only through the slider";

  // GamePause is a toggle: the same call that paused now resumes, and it sends LoadAd where the
  // pause sent ShowAd.
  gc().GamePause();
  EXPECT_EQ(loadAds(*this), 2u);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(gm().gameState, GameState::Gameplay);
  EXPECT_FALSE(shown(gc()._levelPaused));
  gc().GamePause();
  EXPECT_EQ(showAds(*this), 2u) << "every pause asks again";
  EXPECT_FLOAT_EQ(look->sensitivity, configured);
}

TEST_F(PanelsTest, SliderStoresAndAppliesTheSensitivity) {
  startLevel(0, 1);
  gc().GamePause();
  auto* slider = &e.find("Canvas/PausePanel/SenSlider").requireComponent<Slider>();
  slider->setValue(6.25f);
  EXPECT_FLOAT_EQ(PrefsStore::getFloat("SensAim"), 6.25f);
  // Only the label is rounded. 6.25 is exact in binary, so the half goes up to 6.3, where rounding
  // to even would print 6.2; the stored and applied values keep both decimals.
  EXPECT_EQ(text("Canvas/PausePanel/SenTxt"), "6.3");
  EXPECT_FLOAT_EQ(e.findObjectOfType<kits::MouseLook>()->sensitivity, 6.25f);
  EXPECT_FLOAT_EQ(gc()._levelPaused.requireComponent<game::LevelPause>().currentSen, 6.25f);
}

// Scaled seconds since `from`, with frames of 1/60 s at time scale 1.
struct TimerCase {
  const char* name;
  bool completed;
  float pauseFor;  // seconds paused from T + 1
};

TEST_F(PanelsTest, ResultPanelTimersRunOnScaledTime) {
  const TimerCase cases[] = {{"completed", true, 0.f},
                             {"failed", false, 0.f},
                             {"completed, paused 1.5 s", true, 1.5f},
                             {"failed, paused 1.5 s", false, 1.5f}};
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    startLevel(0, 1);
    if (c.completed) {
      killAll();
      seconds(3.0);
      // T is the moment the panel appears. A completed level gets there after its delay, so the
      // loop steps to the exact frame; a failure shows its panel within the call below.
      while (!shown(gc()._levelComplete))
        e.runFrame();
    } else {
      gm().setPlayerHealth(0.f);
    }
    GameObject panel = c.completed ? gc()._levelComplete : gc()._levelFailed;
    GameObject b1 = c.completed ? e.find("Canvas/CompletePanel").findChild("HomeBtn")
                                : e.find("Canvas/FailedPanel").findChild("HomeBtn");
    const std::size_t adsBefore = showAds(*this);
    const std::size_t rewardBefore = count("sound", {{"clip", "reward"}});
    gameSeconds(1.0);
    if (c.pauseFor > 0.f) {
      gc().GamePause();
      gameSeconds(c.pauseFor);
      gc().GamePause();
    }
    // A new baseline, because the pause sends a ShowAd of its own that must not be taken for the
    // panel's.
    const std::size_t adsAfterPause = showAds(*this);
    // The unpaused time adds up to 1.9, 2.1, 3.9 and 4.1 s, just before and after the timers at 2
    // and 4 s. With the 1.5 s pause the real clock already reads 3.4 s at the first check, so a
    // timer on real time would have fired too early.
    gameSeconds(0.9);
    EXPECT_EQ(showAds(*this), adsAfterPause) << "not yet at T + 1.9";
    gameSeconds(0.2);
    EXPECT_EQ(showAds(*this), adsAfterPause + 1) << "interstitial at T + 2";
    EXPECT_FALSE(b1.activeSelf());
    gameSeconds(1.8);
    EXPECT_FALSE(b1.activeSelf()) << "not yet at T + 3.9";
    gameSeconds(0.2);
    EXPECT_TRUE(b1.activeSelf()) << "buttons at T + 4";
    EXPECT_TRUE(shown(panel));
    EXPECT_EQ(count("sound", {{"clip", "reward"}}), rewardBefore + (c.completed ? 1u : 0u));
    EXPECT_EQ(adsAfterPause - adsBefore, c.pauseFor > 0.f ? 1u : 0u) << "the pause's own request";
  }
}

TEST_F(PanelsTest, FailedPanelShowsHalfTheRewardRoundedDown) {
  for (const auto& [reward, shownText] : {std::pair{75, "37"}, std::pair{100, "50"}}) {
    startLevel(0, 1);
    // Changed after the level has started, so the panel must read the reward when the failure is
    // shown. Half of 75 is 37.5, which shows as 37.
    game::GameData::Instance->Missions[0].Levels[0].reward = reward;
    gm().setPlayerHealth(0.f);
    EXPECT_EQ(text("Canvas/FailedPanel/CashReward"), shownText);
    EXPECT_FALSE(PrefsStore::hasKey("TotalCash"));
  }
}

}  // namespace
}  // namespace gametest
