/*
 * Runs a player through simulated frames and checks its health, its death, the time scale and the
 * pick-up reticle. The fixture builds the player in spawnPlayer, after which a test sets fields of
 * record as the held inputs, steps with frames or seconds, and reads the player, its weapons or
 * what a callback collected. The inputs stay as set until the test changes them. The time scale
 * belongs to engine::Time and not to the player, so a pause and bullet time both write the same
 * value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fps_fixture.h"
#include "kits/fps/pick_up_item.h"

namespace kits::test {
namespace {

// Damage arrives by direct call and by the named operation, and both go through the same health:
// 100 - 30 = 70, then 70 - 20 = 50, then 50 - 50 = 0.
TEST_F(FpsKitTest, DamageLowersHitPointsAndReportsTheRemainderOncePerHit) {
  spawnPlayer();
  std::vector<float> reports;
  fps->onHealthReported = [&](float left) { reports.push_back(left); };
  fps->applyDamage(30.f);
  EXPECT_TRUE(engine.callOperation(*fps, "ApplyDamage", engine::Arg(20.f)));
  EXPECT_EQ(reports, (std::vector<float>{70.f, 50.f}));
  EXPECT_FALSE(fps->isDead());
  fps->applyDamage(50.f);
  EXPECT_TRUE(fps->isDead());
  fps->applyDamage(10.f);  // ignored once dead
  // Three reports for four hits: the one that kills reports 0, the one after death reports
  // nothing.
  EXPECT_EQ(reports, (std::vector<float>{70.f, 50.f, 0.f}));
  EXPECT_FLOAT_EQ(fps->hitPoints, 0.f);
}

// "call @FPSPlayer ApplyDamage nan" made the health NaN, which never reaches zero.
TEST_F(FpsKitTest, DamageThatIsNotANumberNeitherReachesTheHealthNorTheOperation) {
  spawnPlayer();
  fps->applyDamage(std::numeric_limits<float>::quiet_NaN());
  // Subtracting minus infinity would make the health infinite, and no later hit could then kill.
  fps->applyDamage(-std::numeric_limits<float>::infinity());
  // 1e39 is written as a plain number but is past the largest float, about 3.4e38, so it would
  // turn into infinity. Hexadecimal is refused too.
  for (const char* text : {"nan", "inf", "-inf", "0x10", "1e39"})
    EXPECT_FALSE(engine.callOperation(*fps, "ApplyDamage", engine::Arg(std::string(text)))) << text;
  EXPECT_EQ(fps->hitPoints, 100.f);
  // Ordinary text still converts, and exactly 100 damage kills, so reaching zero is enough.
  EXPECT_TRUE(engine.callOperation(*fps, "ApplyDamage", engine::Arg(std::string("100"))));
  EXPECT_TRUE(fps->isDead());
}

TEST_F(FpsKitTest, DeadPlayerNeitherMovesNorFires) {
  LoggingReceiver* target = receiver("Target", engine::Vec3(0.f, 1.6f, 15.f));
  spawnPlayer();
  record->moveY = 1.f;
  record->fireHold = true;
  // This half second proves that the inputs and the aim work. Without it the checks after death
  // would also pass for a player that never moved or fired.
  seconds(0.5f);
  // Alive: walked forward and shot.
  EXPECT_GT(player.position().z, 1.f);
  ASSERT_FALSE(target->hits.empty());

  // Movement and fire stay held from here on, so only death can stop them.
  fps->applyDamage(200.f);
  engine::Vec3 at = player.position();
  size_t hits = target->hits.size();
  int clip = weapons->currentWeapon()->clip;
  seconds(1.f);
  EXPECT_NEAR(player.position().x, at.x, 1e-4f);
  EXPECT_NEAR(player.position().z, at.z, 1e-4f);
  // The clip is compared as well as the hits, since a shot that missed the target would still cost
  // a round.
  EXPECT_EQ(target->hits.size(), hits);
  EXPECT_EQ(weapons->currentWeapon()->clip, clip);
}

TEST_F(FpsKitTest, StartSetsTimeScaleToOne) {
  // Stands for a scale left over from earlier play, which the start of a player has to clear.
  engine::Time::setTimeScale(0.2f);
  spawnPlayer();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(FpsKitTest, BulletTimeSetsAndRestoresTheTimeScaleWithoutFightingAPause) {
  spawnPlayer();
  record->bulletTimePress = true;
  frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), fps->bulletTimeScale);
  // The scale stays the same while the input is held and is not applied again on top of itself.
  frames(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), fps->bulletTimeScale);
  record->bulletTimePress = false;
  frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);

  // A pause during bullet time stays, and the end of bullet time does not lift it.
  record->bulletTimePress = true;
  frames(1);
  // Zero is the pause. The input is still held for the next three frames, so writing the slow
  // scale on every frame would undo the pause here.
  engine::Time::setTimeScale(0.f);
  frames(3);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  // Ending bullet time may put back 1 only if the slow scale is still in force. Here it finds 0
  // and has to leave it.
  record->bulletTimePress = false;
  frames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);

  // Not allowed: nothing changes.
  engine::Time::setTimeScale(1.f);
  fps->allowBulletTime = false;
  record->bulletTimePress = true;
  frames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(FpsKitTest, PickUpReticleFollowsTheCrosshairAndUseGivesTheSlot) {
  spawnPlayer();
  std::vector<std::pair<bool, std::string>> shown;
  // The crate is 0.5 deep, so its near face is at z = 1.55, in the line of sight and within reach.
  engine::GameObject item = box("Crate", engine::Vec3(0.f, 1.6f, 1.8f), engine::Vec3(0.5f));
  auto* pick = item.addComponent<PickUpItem>();
  pick->info = "AK47";
  pick->weaponSlot = 5;
  fps->onPickUpReticle = [&](bool on, const std::string& info) { shown.push_back({on, info}); };
  // The slot is emptied first, so that owning it with a full reserve can only come from the
  // pick-up.
  weapons->slots[5].owned = false;
  weapons->slots[5].reserve = 0;
  frames(3);
  // Three frames with the crate in view give one call: the callback hears of changes, not of
  // frames.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::pair<bool, std::string>{true, "AK47"}));

  record->usePress = true;
  frames(2);
  EXPECT_TRUE(weapons->slots[5].owned);
  EXPECT_EQ(weapons->slots[5].reserve, weapons->slots[5].reserveMax);
  // Using the item also destroys it, and the reticle goes off with an empty text.
  EXPECT_FALSE(item.valid());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (std::pair<bool, std::string>{false, ""}));
}

// The crosshair keeps up with items that appear after the start and go without being used.
TEST_F(FpsKitTest, PickUpReticleSeesItemsThatComeAndGo) {
  spawnPlayer();
  std::vector<bool> shown;
  fps->onPickUpReticle = [&](bool on, const std::string&) { shown.push_back(on); };
  frames(3);
  // The second round shows that losing one item does not stop the next from being found.
  for (int round = 0; round < 2; ++round) {
    engine::GameObject item = box("Crate", engine::Vec3(0.f, 1.6f, 1.8f), engine::Vec3(0.5f));
    item.addComponent<PickUpItem>()->info = "AK47";
    frames(2);
    EXPECT_TRUE(fps->aimedItem() == item) << "round " << round;
    engine::destroy(item);
    frames(2);
    EXPECT_FALSE(fps->aimedItem().valid()) << "round " << round;
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(FpsKitTest, PickUpOutOfReachShowsNothing) {
  // At 6 units the crate is in the line of sight but too far, where the 1.8 of the other tests is
  // near enough.
  engine::GameObject item = box("Crate", engine::Vec3(0.f, 1.6f, 6.f), engine::Vec3(0.5f));
  item.addComponent<PickUpItem>()->info = "far";
  spawnPlayer();
  int calls = 0;
  fps->onPickUpReticle = [&](bool, const std::string&) { ++calls; };
  frames(3);
  // Not even a call with false: nothing was shown, so there is nothing to hide.
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace kits::test
