// The fight the window shows is read from the game once a frame: each shot is passed on once, and
// a player built again (the level loaded anew) starts its count afresh.
#include "app/combat_reader.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/shot_feedback.h"

namespace {

engine::GameObject makePlayer() {
  engine::GameObject player = engine::createObject("Player");
  player.addComponent<kits::FPSPlayer>();
  player.addComponent<kits::ShotFeedback>();
  return player;
}

TEST(CombatReader, PassesEachShotOnOnceAndCountsANewPlayerFromTheStart) {
  engine::Engine e;
  e.makeCurrent();
  app::CombatReader read;
  EXPECT_FALSE(read(e, 1280.f, 720.f).hasPlayer);

  engine::GameObject player = makePlayer();
  e.runFrame(1.0 / 60.0);
  auto* feedback = player.getComponent<kits::ShotFeedback>();
  for (int i = 0; i < 3; ++i)
    feedback->recordShot(0);
  const render::CombatSnapshot first = read(e, 1280.f, 720.f);
  EXPECT_TRUE(first.hasPlayer);
  EXPECT_EQ(first.shotsFired, 3);
  EXPECT_EQ(read(e, 1280.f, 720.f).shotsFired, 0) << "the same shots passed on twice";

  e.destroy(player);
  e.runFrame(1.0 / 60.0);
  player = makePlayer();
  e.runFrame(1.0 / 60.0);
  player.requireComponent<kits::ShotFeedback>().recordShot(0);
  EXPECT_EQ(read(e, 1280.f, 720.f).shotsFired, 1) << "the new player's first shot was lost";
}

}  // namespace
