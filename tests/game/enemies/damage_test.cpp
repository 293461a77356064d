/*
 * Hurts soldiers through their hit boxes by direct calls, bullets and blasts, and checks health,
 * alerts, kill counts and reactions. Soldiers are spawned by the shared fixture and given a frame
 * to set themselves up before they are hit. Head hits deal a fixed 120 while body hits deal the
 * damage passed in. The last tests cover a soldier nested under another object and the detector
 * that notices the player.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

#include "engine/platform/prefs_store.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"
#include "game/content/weapon_content.h"
#include "kits/fps/impact_effects.h"
#include "tests/game/enemies/soldier_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// The player stands about 42 units from the origin, where soldiers are spawned, so an alert comes
// from the hit and not from the detector.
struct DamageTest : SoldierTest {
  void SetUp() override {
    SoldierTest::SetUp();
    armManager();
    spawnPlayer({-30.f, 0.f, -30.f});  // out of every detector
  }
};

TEST_F(DamageTest, KilledOutrightBeforeTheAlertStillGetsTheAlertLineAndAHitTrigger) {
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f});
  frames(1);
  engine::GameObject o = ai->gameObject();
  EXPECT_TRUE(indicators->isRegistered(o));
  EXPECT_EQ(engine::PrefsStore::getInt("EnimiHealthDead", -1), 0);
  ASSERT_FALSE(ai->isAlerted);
  // One point of damage kills a soldier of 100 health here, because a head hit deals 120 whatever
  // is passed in.
  hitBox(ai, "Head")->ApplyDamage(1.f, {});
  EXPECT_TRUE(ai->isDead);
  EXPECT_TRUE(ai->isAlerted);
  EXPECT_EQ(alertLines(), 1u);
  EXPECT_EQ(ai->animator->currentStateName(), "Dead");
  ASSERT_EQ(ai->hit.rfind("Hitted_", 0), 0u);
  EXPECT_TRUE(ai->animator->getBool(ai->hit)) << "the trigger waits after Dead started";
  EXPECT_FALSE(indicators->isRegistered(o));
  EXPECT_EQ(manager->totalTarget, 99);
  EXPECT_EQ(engine::PrefsStore::getInt("DeadEnimies"), 1);
  // The dead soldier stays for about a second and can still be hit, so the kill must not be
  // counted again: the target stays at 99.
  hitBox(ai, "Body")->ApplyDamage(50.f, {});
  EXPECT_EQ(manager->totalTarget, 99) << "one kill per soldier";
  seconds(1.05);
  EXPECT_FALSE(o.valid());
}

// A hit that takes no health still counts as contact: it raises the alert and picks a reaction,
// whose name is also the animator state reached one frame later.
TEST_F(DamageTest, ZeroDamageAlertsAndPlaysAHitReaction) {
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f});
  frames(1);
  hitBox(ai, "Body")->ApplyDamage(0.f, {});
  EXPECT_TRUE(ai->isAlerted);
  EXPECT_EQ(ai->Health, 100.f);
  EXPECT_EQ(alertLines(), 1u);
  const std::string reaction = ai->hit;
  ASSERT_FALSE(reaction.empty());
  frames(1);
  EXPECT_EQ(ai->animator->currentStateName(), reaction);
}

// Subtracting NaN would leave a health that never compares as zero or below, and subtracting minus
// infinity would make it infinite. Both must be ignored, so that exactly 100 damage still kills
// afterwards.
TEST_F(DamageTest, DamageThatIsNotANumberLeavesTheSoldierMortal) {
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f});
  frames(1);
  for (float bad :
       {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    hitBox(ai, "Body")->ApplyDamage(bad, {});
  EXPECT_EQ(ai->Health, 100.f);
  hitBox(ai, "Body")->ApplyDamage(100.f, {});
  EXPECT_TRUE(ai->isDead);
}

TEST_F(DamageTest, HeadShotsDeal120WhateverTheWeapon) {
  for (float weapon : {1.f, 35.f, 120.f, 400.f}) {
    // Health of 1000 lets the soldier survive, so the fixed 120 can be read off as 880 left, even
    // for a weapon of 400.
    TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f}, [](TerroristAI& t) { t.Health = 1000.f; });
    frames(1);
    const Vec3 head = ai->gameObject().findChild("Head").position();
    auto impact = kits::fireBullet(head + Vec3(0.f, 0.f, -5.f), {0.f, 0.f, 1.f}, 50.f, weapon);
    ASSERT_TRUE(impact);
    EXPECT_EQ(impact->object.name(), "Head");
    EXPECT_EQ(ai->Health, 880.f) << "weapon damage " << weapon;
    // The soldier is removed before the next one is spawned on the same spot, or a bullet could
    // strike the wrong one.
    engine::destroy(ai->gameObject());
    frames(1);
  }
  EXPECT_EQ(sounds("headshot", "play"), 4u);
}

TEST_F(DamageTest, BodyShotDealsTheWeaponsDamageAndAlertsSoldiersWithin10Units) {
  TerroristAI* target = spawnSoldier({0.f, 0.f, 0.f});
  TerroristAI* nearby = spawnSoldier({8.f, 0.f, 0.f});
  TerroristAI* distant = spawnSoldier({25.f, 0.f, 0.f});
  frames(1);
  // At height 0.7 the bullet meets the body, so 100 - 30 leaves 70. The neighbour at 8 units is
  // alerted without being hurt; the one at 25 is out of range.
  kits::fireBullet({0.f, 0.7f, -5.f}, {0.f, 0.f, 1.f}, 50.f, 30.f);
  EXPECT_EQ(target->Health, 70.f);
  EXPECT_TRUE(target->isAlerted);
  EXPECT_TRUE(nearby->isAlerted);
  EXPECT_EQ(nearby->Health, 100.f);
  EXPECT_FALSE(distant->isAlerted);
}

// Same blast, same place: a soldier with its head hit-box and one without. The difference is
// exactly the head shot.
TEST_F(DamageTest, ExplosionReachingHeadAndBodyDeals120PlusTheBodyDamage) {
  auto blastDamage = [&](bool withHead) {
    TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f}, [](TerroristAI& t) { t.Health = 1000.f; });
    // The head is removed before the frame runs, so it is gone by the time of the blast.
    if (!withHead) engine::destroy(ai->gameObject().findChild("Head"));
    frames(1);
    kits::damageInBlast({0.f, 1.2f, 2.f}, 6.f, 80.f);
    const float dealt = 1000.f - ai->Health;
    engine::destroy(ai->gameObject());
    frames(1);
    return dealt;
  };
  const float bodyOnly = blastDamage(false);
  // Without this check the comparison below could pass with a blast that never reached the body.
  ASSERT_GT(bodyOnly, 0.f);
  EXPECT_FLOAT_EQ(blastDamage(true), 120.f + bodyOnly);
}

// A sniper level gives a handful of rounds: with the shipped weapons and levels, one body shot
// of the rifle has to drop every soldier those levels field (the head would deal only 120).
TEST_F(DamageTest, ASniperBodyShotDropsEverySoldierOfTheShippedSniperLevels) {
  game::WeaponContent weapons;
  game::LevelContent levels;
  std::string error;
  ASSERT_TRUE(game::loadWeaponContent(game::dataPath("weapons.json"), weapons, error)) << error;
  ASSERT_TRUE(game::loadLevelContent(game::dataPath("levels.json"), levels, error)) << error;
  // Slot 7 is the sniper rifle, as the weapon list test also expects.
  const float rifle = weapons.slots.at(7).damage;
  // The set keeps each distinct health once, so soldiers that share a value cost a single shot.
  std::set<std::optional<float>> healths;  // none: the soldier's own default
  const std::vector<Level>& list = levels.Missions.at(0).Levels;
  // Levels and layouts are matched by index: entry i of one describes the same level as entry i of
  // the other.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].isSniperLevel)
      for (const game::SoldierDef& s : levels.layouts.at(i).soldiers)
        healths.insert(s.Health);
  ASSERT_FALSE(healths.empty()) << "no sniper level fields a soldier";
  for (std::optional<float> health : healths) {
    TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f}, [&](TerroristAI& t) {
      if (health) t.Health = *health;
    });
    const float before = ai->Health;
    frames(1);
    auto impact = kits::fireBullet({0.f, 0.7f, -5.f}, {0.f, 0.f, 1.f}, 50.f, rifle);
    ASSERT_TRUE(impact);
    EXPECT_EQ(impact->object.name(), "Body");
    EXPECT_TRUE(ai->isDead) << "a soldier of health " << before << " survives " << rifle;
    engine::destroy(ai->gameObject());
    frames(1);
  }
}

// Under a group object the hit boxes find no soldier to report to, so bullets and nearby alerts
// pass it by. The detector doesn't depend on that link and still notices the player at 6 units.
TEST_F(DamageTest, NestedSoldierIsNeitherHurtNorAlertedThroughHitBoxesButItsDetectorWorks) {
  engine::GameObject group = engine.createObject("Group");
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f}, {}, group);
  frames(1);
  EXPECT_FALSE(hitBox(ai, "Body")->_parent);
  kits::fireBullet({0.f, 0.7f, -5.f}, {0.f, 0.f, 1.f}, 50.f, 30.f);
  kits::alertReceiversNear({0.f, 1.f, 0.f}, 50.f);
  EXPECT_EQ(ai->Health, 100.f);
  EXPECT_FALSE(ai->isAlerted);
  player.setPosition({0.f, 0.f, 6.f});
  frames(2);
  EXPECT_TRUE(ai->isAlerted);
  EXPECT_EQ(alertLines(), 1u);
}

TEST_F(DamageTest, DetectorReactsToThePlayerOnly) {
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f});
  engine::GameObject crate = engine.createObject("Crate");
  // The crate starts outside and is then moved in, so the detector sees it enter just as it would
  // see the player.
  crate.setPosition({30.f, 1.f, 0.f});
  crate.addComponent<engine::BoxCollider>();
  frames(1);
  crate.setPosition({2.f, 1.f, 0.f});
  frames(2);
  EXPECT_FALSE(ai->isAlerted);
  player.setPosition({0.f, 0.f, 6.f});
  frames(2);
  EXPECT_TRUE(ai->isAlerted);
  // Leaves and enters again; the alert line must still have been played only once.
  player.setPosition({-30.f, 0.f, -30.f});
  frames(2);
  player.setPosition({0.f, 0.f, 6.f});
  frames(2);
  EXPECT_EQ(alertLines(), 1u) << "an alerted soldier is not alerted again";
}

}  // namespace
}  // namespace game::test
