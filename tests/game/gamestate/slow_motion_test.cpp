/*
 * Plays a level to its last kill and checks the slow motion between the Completed state and the
 * level-complete panel. The kill fixes a deadline in input().slowMotionTime on the real clock, so
 * the loops compare that field with Time::realtimeSinceStartup() instead of scaled time. The tests
 * cover a plain run, a time scale changed on the way, and a pause that outlasts the deadline.
 */
#include "gameplay_fixture.h"

namespace gametest {
namespace {

using SlowMotionTest = GameplayFixture;

TEST_F(SlowMotionTest, FinalKillRunsThreeRealSecondsThenTheCompletion) {
  startLevel(0, 1);  // target 3
  EXPECT_EQ(text("Canvas/HUD/TargetTxt"), "3");
  gm().updateTerroristKills();
  gm().updateTerroristKills();
  EXPECT_EQ(text("Canvas/HUD/TargetTxt"), "1");
  EXPECT_FALSE(input().canSlowMotion);
  // Read just before the kill with no frame in between, because the deadline is compared with this
  // value plus 3.
  const float killedAt = Time::realtimeSinceStartup();
  gm().updateTerroristKills();
  EXPECT_EQ(text("Canvas/HUD/TargetTxt"), "0");
  EXPECT_EQ(gm().gameState, GameState::Completed);
  EXPECT_TRUE(input().canSlowMotion);
  EXPECT_TRUE(input().bulletTimePress);
  EXPECT_FLOAT_EQ(input().slowMotionTime, killedAt + 3.f);
  e.runFrame();
  EXPECT_LT(Time::timeScale(), 1.f) << "the kit's bullet time runs";

  // A fourth kill moves the counter below zero and starts nothing new.
  gm().updateTerroristKills();
  EXPECT_EQ(text("Canvas/HUD/TargetTxt"), "-1");
  EXPECT_FLOAT_EQ(input().slowMotionTime, killedAt + 3.f);

  // The panel must stay hidden for as long as the clock has not passed the deadline; the extra
  // frame after the loop lets the completion run.
  while (Time::realtimeSinceStartup() <= killedAt + 3.f) {
    EXPECT_FALSE(shown(gc()._levelComplete)) << "at real time " << Time::realtimeSinceStartup();
    e.runFrame();
  }
  e.runFrame();
  EXPECT_TRUE(shown(gc()._levelComplete));
  EXPECT_FALSE(input().canSlowMotion);
  EXPECT_FALSE(input().bulletTimePress);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(count("log", {{"text", "LevelCompelte"}}), 1u);
}

struct ScaleCase {
  const char* name;
  float scaleDuringSlowMotion;
};

TEST_F(SlowMotionTest, TimeScaleChangesDoNotStretchIt) {
  for (const ScaleCase c : {ScaleCase{"paused", 0.f}, ScaleCase{"quarter speed", 0.25f},
                            ScaleCase{"double speed", 2.f}}) {
    SCOPED_TRACE(c.name);
    startLevel(0, 1);
    killAll();
    const float end = input().slowMotionTime;
    e.runFrame();
    // Set one frame after the kill, so it overrides a slow motion already under way.
    Time::setTimeScale(c.scaleDuringSlowMotion);
    seconds(2.9);
    EXPECT_FALSE(shown(gc()._levelComplete));
    while (Time::realtimeSinceStartup() <= end + 1.f / 60.f)
      e.runFrame();
    EXPECT_TRUE(shown(gc()._levelComplete));
  }
}

TEST_F(SlowMotionTest, APauseDuringItDelaysTheCompletionUntilTheResume) {
  startLevel(0, 1);
  killAll();
  const float end = input().slowMotionTime;
  seconds(1);
  gc().GamePause();
  EXPECT_EQ(gm().gameState, GameState::Paused);
  // Goes a full real second past the deadline, so the wait has run out while the game is still
  // paused.
  while (Time::realtimeSinceStartup() <= end + 1.f)
    e.runFrame();
  EXPECT_FALSE(shown(gc()._levelComplete)) << "nothing completes behind the pause panel";
  gc().GamePause();  // resume
  frames(2);
  EXPECT_TRUE(shown(gc()._levelComplete));
  EXPECT_EQ(gm().gameState, GameState::Completed);
  EXPECT_EQ(count("log", {{"text", "LevelCompelte"}}), 1u);
}

}  // namespace
}  // namespace gametest
