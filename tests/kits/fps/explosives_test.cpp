/*
 * Sets off grenades and mines among logging receivers and checks who is alerted, who is hurt and
 * in what order. The receivers made by the fixture write into one shared event list, which is how
 * the order of calls is compared across different objects. Time moves only when a test runs
 * frames, so each test first places its objects, then runs up to or past the moment of the blast,
 * then reads the logs. A grenade both alerts and damages, while a mine damages without alerting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fps_fixture.h"
#include "kits/fps/grenade.h"
#include "kits/fps/mine.h"

namespace kits::test {
namespace {

// Searching backwards from position 0 can match only at the start of the string, so this is a
// prefix test. The result is -1 when nothing matches.
int firstIndexOf(const std::vector<std::string>& v, const std::string& prefix) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}
int lastIndexOf(const std::vector<std::string>& v, const std::string& prefix) {
  // The index is compared before it is lowered, so the body sees size - 1 down to 0 and an empty
  // list is skipped without the unsigned index wrapping.
  for (size_t i = v.size(); i-- > 0;)
    if (v[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

TEST_F(FpsKitTest, GrenadeAlertsWithin50BeforeAnyDamageAndWallsShield) {
  const engine::Vec3 at(0.f, 0.3f, 0.f);
  LoggingReceiver* close = receiver("Close", at + engine::Vec3(3.f, 0.2f, 0.f));
  LoggingReceiver* hidden = receiver("Hidden", at + engine::Vec3(-4.f, 0.2f, 0.f));
  // The wall stands halfway between the blast and Hidden. It has to stop the damage but not the
  // alert.
  box("Wall", at + engine::Vec3(-2.f, 1.f, 0.f), engine::Vec3(0.3f, 3.f, 4.f));
  // 45 and 55 units lie on either side of the 50 unit alert range, and the half-unit extent of
  // each box does not carry it across.
  LoggingReceiver* distant = receiver("Distant", at + engine::Vec3(0.f, 0.2f, 45.f));
  LoggingReceiver* beyond = receiver("Beyond", at + engine::Vec3(0.f, 0.2f, 55.f));
  // One soldier with two hit-boxes in reach: two damage calls, one alert.
  engine::GameObject soldier = engine.createObject("Soldier");
  soldier.setPosition(at + engine::Vec3(0.f, 0.f, 3.f));
  soldier.addComponent<engine::BoxCollider>()->center = engine::Vec3(0.f, 0.5f, 0.f);
  auto* head = soldier.addComponent<engine::BoxCollider>();
  head->center = engine::Vec3(0.f, 1.6f, 0.f);
  head->size = engine::Vec3(0.4f);
  auto* soldierLog = soldier.addComponent<LoggingReceiver>();
  soldierLog->events = &events;

  GrenadeWeapon weapon;
  engine::GameObject g = spawnGrenade(weapon, at, engine::Vec3(0.f));
  // Stops just short of the fuse to show that nothing is sent early. The next half second carries
  // the grenade past it.
  seconds(weapon.fuse - 0.2f);
  EXPECT_TRUE(events.empty());
  seconds(0.5f);
  EXPECT_FALSE(g.valid());

  EXPECT_EQ(close->alerts, 1);
  EXPECT_EQ(hidden->alerts, 1);
  EXPECT_EQ(distant->alerts, 1);
  EXPECT_EQ(beyond->alerts, 0);
  EXPECT_EQ(soldierLog->alerts, 1);
  ASSERT_EQ(close->hits.size(), 1u);
  EXPECT_GT(close->hits[0].damage, 0.f);
  // Three units away the damage must already be below the weapon's full value, which shows that it
  // falls off with distance.
  EXPECT_LT(close->hits[0].damage, weapon.damage);
  EXPECT_GT(close->hits[0].direction.x, 0.9f);
  EXPECT_TRUE(hidden->hits.empty());
  EXPECT_TRUE(distant->hits.empty());
  ASSERT_EQ(soldierLog->hits.size(), 2u);
  // Nearer hit-box, more damage.
  EXPECT_GT(soldierLog->hits[0].damage, soldierLog->hits[1].damage);
  // Compares the last alert with the first damage, so a single alert sent after any damage fails.
  // With no damage logged the right side is -1 and the check fails too.
  EXPECT_LT(lastIndexOf(events, "alert"), firstIndexOf(events, "damage"));
}

TEST_F(FpsKitTest, GrenadeHoldThrowsOnePerPressWhileRoundsLast) {
  FpsPlayerSetup setup;
  setup.grenade.owned = true;
  setup.grenade.reserve = 2;
  spawnPlayer(setup);
  auto grenades = [&] { return engine.findObjectsOfType<Grenade>().size(); };
  // Holding for five frames must throw one grenade, and the released frame makes the next hold a
  // new press. With two rounds in reserve the third press throws nothing.
  for (int press = 0; press < 3; ++press) {
    record->grenadeHold = true;
    frames(5);
    record->grenadeHold = false;
    frames(1);
  }
  EXPECT_EQ(grenades(), 2u);
  EXPECT_EQ(weapons->grenade.reserve, 0);
  // Counted from the last throw, a full fuse is long enough for both grenades to go off.
  seconds(weapons->grenade.fuse + 0.2f);
  EXPECT_EQ(grenades(), 0u);
}

TEST_F(FpsKitTest, MineDamagesReceiversWithoutAlerting) {
  engine::GameObject mineObject = engine.createObject("Mine");
  mineObject.setPosition(engine::Vec3(0.f, 0.1f, 10.f));
  auto* trigger = mineObject.addComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = engine::Vec3(1.f, 0.2f, 1.f);
  mineObject.addComponent<Mine>();
  // The bystander's box begins at x = 1.5 and the trigger ends at 0.5, so it cannot set off the
  // mine but is still caught by the blast.
  LoggingReceiver* bystander = receiver("Bystander", engine::Vec3(2.f, 0.5f, 10.f));
  // Starts four units from the mine, so the first frames show that the mine stays quiet until
  // something enters its trigger.
  LoggingReceiver* walker = receiver("Walker", engine::Vec3(0.f, 0.5f, 14.f));
  frames(3);
  EXPECT_TRUE(mineObject.valid());
  walker->gameObject().setPosition(engine::Vec3(0.f, 0.5f, 10.f));
  frames(3);
  EXPECT_FALSE(mineObject.valid());
  EXPECT_EQ(walker->hits.size(), 1u);
  EXPECT_EQ(bystander->hits.size(), 1u);
  EXPECT_EQ(walker->alerts + bystander->alerts, 0);
}

TEST_F(FpsKitTest, MineFiresForThePlayer) {
  engine::GameObject mineObject = engine.createObject("Mine");
  mineObject.setPosition(engine::Vec3(0.f, 0.1f, 3.f));
  auto* trigger = mineObject.addComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = engine::Vec3(1.5f, 0.4f, 1.5f);
  mineObject.addComponent<Mine>();
  LoggingReceiver* bystander = receiver("Bystander", engine::Vec3(2.f, 0.5f, 3.f));
  spawnPlayer();
  // The player walks from the origin along +z into the trigger, which spans z = 2.25 to 3.75.
  record->moveY = 1.f;
  seconds(1.5f);
  EXPECT_FALSE(mineObject.valid());
  EXPECT_EQ(bystander->hits.size(), 1u);
  EXPECT_LT(fps->hitPoints, 100.f);  // the blast hurts the player who stepped on it
}

}  // namespace
}  // namespace kits::test
