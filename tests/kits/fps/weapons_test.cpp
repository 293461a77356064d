/*
 * Fires, reloads and switches weapons in simulated frames and checks hits, alerts, ammunition and
 * the current slot. Fire and selection are held through record, and shots land on LoggingReceiver
 * objects that keep the hits and alerts they get. A selection can also run as a routine started on
 * another component, so the tests stop that host, or destroy the player, while it is under way.
 * Ammunition and ownership are set through FpsPlayerSetup before the spawn or on the slots after
 * it.
 */
#include <gtest/gtest.h>

#include "fps_fixture.h"

namespace kits::test {
namespace {

// A component with nothing of its own: it lets a test start and stop routines apart from the
// player.
class Host : public engine::Component {
  COMMANDO_CLASS(Host)
};
const engine::ClassInfo& Host::staticClassInfo() {
  // Built on the first call and kept, so each later call returns the same description.
  static const auto info = engine::describeClass<Host, engine::Component>("Host", [](auto&) {});
  return info;
}

TEST_F(FpsKitTest, ShotAtReceiverReportsTheWeaponsDamageAndDirection) {
  LoggingReceiver* target = receiver("Target", engine::Vec3(0.f, 1.6f, 12.f));
  spawnPlayer();
  record->fireHold = true;
  // One frame is long enough for one shot only, so the clip is down by exactly one.
  frames(1);
  record->fireHold = false;
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_FLOAT_EQ(target->hits[0].damage, weapons->slots[0].damage);
  EXPECT_NEAR(target->hits[0].direction.z, 1.f, 1e-4f);
  EXPECT_EQ(weapons->currentWeapon()->clip, weapons->currentWeapon()->clipSize - 1);
}

TEST_F(FpsKitTest, ImpactAlertsReceiversWithin10UnitsOnce) {
  box("Wall", engine::Vec3(0.f, 2.f, 10.f), engine::Vec3(40.f, 4.f, 1.f));  // face at z = 9.5
  engine::Vec3 impact(0.f, 1.6f, 9.5f);
  const float r = 0.05f;
  // The centre is 9.9 + 0.05 = 9.95 from the impact, so the nearest point of the sphere is 9.9
  // away. The far one is 10.15 and 10.1, which puts the 10 unit limit between the two.
  LoggingReceiver* nearer = smallReceiver("Near", impact + engine::Vec3(-(9.9f + r), 0.f, 0.f), r);
  LoggingReceiver* farther = smallReceiver("Far", impact + engine::Vec3(10.1f + r, 0.f, 0.f), r);
  // Two hit-boxes of one receiver in reach: still one alert.
  engine::GameObject twin = engine.createObject("Twin");
  // About 4.2 units from the impact and 3 to the side, so in reach of the alert but out of the
  // line of fire.
  twin.setPosition(impact + engine::Vec3(0.f, 0.f, -3.f) + engine::Vec3(3.f, 0.f, 0.f));
  twin.addComponent<engine::SphereCollider>()->radius = 0.2f;
  auto* second = twin.addComponent<engine::SphereCollider>();
  second->radius = 0.2f;
  second->center = engine::Vec3(0.f, 0.6f, 0.f);
  auto* twinReceiver = twin.addComponent<LoggingReceiver>();
  spawnPlayer();
  record->fireHold = true;
  frames(1);
  record->fireHold = false;
  // One more frame without fire would show an alert that is sent again.
  frames(1);
  EXPECT_EQ(nearer->alerts, 1);
  EXPECT_EQ(farther->alerts, 0);
  EXPECT_EQ(twinReceiver->alerts, 1);
  // An alert is not a hit: the bullet struck the wall, and the receiver took no damage.
  EXPECT_TRUE(nearer->hits.empty());
}

TEST_F(FpsKitTest, FireRateAndAutomaticReloadFromTheReserve) {
  LoggingReceiver* target = receiver("Target", engine::Vec3(0.f, 1.6f, 12.f));
  FpsPlayerSetup setup;
  // Two rounds at 0.25 s apart are gone within the 20 frames, and the empty clip then starts the
  // reload with fire still held.
  setup.slots[0].clip = 2;
  setup.slots[0].clipSize = 5;
  setup.slots[0].reserve = 3;
  setup.slots[0].fireRate = 0.25f;
  setup.slots[0].reloadTime = 1.f;
  spawnPlayer(setup);
  WeaponSlot& w = weapons->slots[0];
  record->fireHold = true;
  frames(20);  // 0.33 s: two shots at most
  EXPECT_EQ(target->hits.size(), 2u);
  EXPECT_EQ(w.clip, 0);
  EXPECT_TRUE(weapons->isReloading());
  // Fire is let go before the reload ends, or the new rounds would be shot before they are
  // counted.
  record->fireHold = false;
  seconds(1.f);
  // The clip holds 5 but the reserve has only 3, so all 3 go in and none are left.
  EXPECT_EQ(w.clip, 3);
  EXPECT_EQ(w.reserve, 0);
  EXPECT_FALSE(weapons->isReloading());
}

TEST_F(FpsKitTest, SelectNextSwitchesOncePerPressToTheNextOwnedSlot) {
  FpsPlayerSetup setup;
  setup.slots[3].owned = true;
  setup.slots[6].owned = true;
  spawnPlayer(setup);
  record->selectNextPress = true;
  // The press is held far longer than one switch takes, yet moves on by one owned slot only.
  seconds(1.5f);
  EXPECT_EQ(weapons->currentSlot(), 3);
  record->selectNextPress = false;
  // A frame without the press is needed before the next one counts as new.
  frames(1);
  record->selectNextPress = true;
  seconds(1.f);
  EXPECT_EQ(weapons->currentSlot(), 6);
  record->selectNextPress = false;
  frames(1);
  record->selectNextPress = true;
  seconds(1.f);
  EXPECT_EQ(weapons->currentSlot(), 0);  // wraps round
}

TEST_F(FpsKitTest, SelectRoutineStopsWithItsHostsRoutines) {
  spawnPlayer();
  weapons->slots[7].owned = true;
  Host* host = engine.createObject("GunData").addComponent<Host>();
  frames(1);
  host->startRoutine(weapons->selectWeaponRoutine(7));
  // Three frames put the selection under way but not at its end.
  frames(3);
  host->stopAllRoutines();
  seconds(1.f);
  EXPECT_EQ(weapons->currentSlot(), 0);
  // The shot hold-off of the cancelled selection lapses.
  EXPECT_FALSE(weapons->isSwitching());

  // The same selection run to its end works, so the cancelled one left nothing that blocks it.
  host->startRoutine(weapons->selectWeaponRoutine(7));
  seconds(1.f);
  EXPECT_EQ(weapons->currentSlot(), 7);

  // The player going away mid-selection leaves the routine nothing to touch.
  host->startRoutine(weapons->selectWeaponRoutine(0));
  engine::destroy(player);
  seconds(1.f);
  // Getting here without a crash is the whole check.
  SUCCEED();
}

TEST_F(FpsKitTest, SelectingAnUnownedSlotChangesNothing) {
  spawnPlayer();
  weapons->slots[4].owned = false;
  Host* host = engine.createObject("GunData").addComponent<Host>();
  frames(1);
  host->startRoutine(weapons->selectWeaponRoutine(4));
  // Slot 4 exists but is not owned, while 42 is far above the slots used here. Neither may change
  // the weapon.
  host->startRoutine(weapons->selectWeaponRoutine(42));
  seconds(1.f);
  EXPECT_EQ(weapons->currentSlot(), 0);
}

}  // namespace
}  // namespace kits::test
