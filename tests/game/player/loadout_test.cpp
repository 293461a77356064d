/*
 * Checks which weapons the player gets, when, and what the weapon panel shows. Ownership is stored
 * in the prefs before the level starts; the loadout is given at three seconds of scaled time, and
 * a sniper level hands out its rifle already at one second. The tests therefore stop shortly
 * before and shortly after those moments with untilTime() and compare the slots. The later ones
 * follow the ammo text and the gun icon through a reload, a weapon switch and a pause.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "player_fixture.h"

namespace playertest {
namespace {

// Index into the weapon slots and also into GunIcons.
constexpr int kSniperSlot = 7;

// The owned flags, clips and reserves of all slots, to compare loadouts.
std::string loadout(kits::WeaponManager& w) {
  // An owned slot with 12 rounds in the clip and 60 in reserve adds "+12/60 ", so a change in one
  // slot shows up in the string comparison.
  std::string s;
  for (const kits::WeaponSlot& slot : w.slots) {
    s += slot.owned ? '+' : '-';
    s += std::to_string(slot.clip) + "/" + std::to_string(slot.reserve) + " ";
  }
  return s;
}

TEST_F(PlayerFixture, NothingOwnedChangesNoSlotAndHidesTheGrenadeButton) {
  startLevel(kPlainLevel);
  GameObject grenadeBtn = guns().GrenadeBtnObj;
  ASSERT_TRUE(grenadeBtn.valid());
  grenadeBtn.setActive(true);  // as if the scene had it shown
  // The snapshot is taken just before the three second mark and compared just after it, so only
  // the loadout step lies between the two.
  untilTime(2.9f);
  std::string before = loadout(weapons());
  untilTime(3.1f);
  EXPECT_EQ(loadout(weapons()), before);
  EXPECT_FALSE(grenadeBtn.activeSelf());
  EXPECT_FALSE(weapons().grenade.owned);
}

TEST_F(PlayerFixture, OwnedWeaponsAreGivenAtThreeSecondsWithAFullReserve) {
  PrefsStore::setInt("MP5", 1);
  PrefsStore::setInt("AK47", 1);
  PrefsStore::setInt("M4Rifle", 2);  // only exactly 1 owns
  startLevel(kPlainLevel);
  untilTime(2.9f);
  EXPECT_FALSE(weapons().slots[4].owned);
  untilTime(3.1f);
  for (int s : {4, 5}) {
    const kits::WeaponSlot& w = weapons().slots[static_cast<std::size_t>(s)];
    // A given weapon comes with an empty clip and its rounds in the reserve, so both numbers are
    // checked and not only the flag.
    EXPECT_TRUE(w.owned) << s;
    EXPECT_EQ(w.clip, 0) << s;
    EXPECT_EQ(w.reserve, w.reserveMax) << s;
  }
  EXPECT_FALSE(weapons().slots[6].owned);
  EXPECT_EQ(weapons().currentSlot(), 0);  // given, not selected
}

// MP5 is owned by its own key and by the unlock key, so slot 4 is due twice. It must still end
// with clip 0 and a reserve of exactly reserveMax, not double.
TEST_F(PlayerFixture, UnlockAllGivesSlotsOneToSevenAndAGivenTwiceSlotIsTheSame) {
  PrefsStore::setInt("UnlockAllGuns", 1);
  PrefsStore::setInt("MP5", 1);
  startLevel(kPlainLevel);
  untilTime(3.1f);
  for (std::size_t s = 1; s <= 7; ++s) {
    const kits::WeaponSlot& w = weapons().slots[s];
    EXPECT_TRUE(w.owned) << s;
    EXPECT_EQ(w.clip, 0) << s;
    EXPECT_EQ(w.reserve, w.reserveMax) << s;
  }
  EXPECT_EQ(weapons().slots[0].clip, weapons().slots[0].clipSize);  // slot 0 is never changed
}

TEST_F(PlayerFixture, GrenadesShowTheButtonAndFollowEachThrow) {
  PrefsStore::setInt("Grenades", 1);
  startLevel(kPlainLevel);
  untilTime(3.1f);
  GameObject btn = guns().GrenadeBtnObj;
  EXPECT_TRUE(btn.activeSelf());
  const int full = weapons().grenade.reserveMax;
  // The throw below takes one away, and with more than one to begin with the button's text still
  // has a count above zero to show.
  ASSERT_GT(full, 1);
  EXPECT_EQ(text("Canvas/HUD/Controls/GrenadeBtn/grenadesTxt"), std::to_string(full));
  auto* b = &btn.requireComponent<kits::VirtualButton>();
  b->press();
  // The press is held over a frame before the release, so that the frame update sees the grenade
  // command.
  frames(1);
  b->release();
  frames(1);
  EXPECT_EQ(text("Canvas/HUD/Controls/GrenadeBtn/grenadesTxt"), std::to_string(full - 1));
}

TEST_F(PlayerFixture, SniperLevelSelectsSlotSevenWithTheLayoutsRounds) {
  startLevel(kSniperLevel);
  EXPECT_EQ(guns().weaponID, kSniperSlot);
  EXPECT_EQ(guns().bullets, kSniperBullets);
  // The checks at 0.95 s and 1.02 s close in on the one second mark. The slot is still not owned
  // at the first and holds the level's ten rounds, all in reserve, at the second.
  untilTime(0.95f);
  EXPECT_FALSE(weapons().slots[kSniperSlot].owned);
  untilTime(1.02f);
  const kits::WeaponSlot& rifle = weapons().slots[kSniperSlot];
  EXPECT_TRUE(rifle.owned);
  EXPECT_EQ(rifle.clip, 0);
  EXPECT_EQ(rifle.reserve, kSniperBullets);
  // The kit brings the rifle up after its switch time.
  untilTime(1.05f + weapons().switchTime);
  EXPECT_EQ(weapons().currentSlot(), kSniperSlot);
  EXPECT_EQ(guns().CurrentGunIndex, kSniperSlot);
  EXPECT_EQ(e.find("Canvas/HUD/WeaponPanel/GunImage").requireComponent<Image>().overridePicture,
            guns().GunIcons[kSniperSlot]);
}

// The rifle is given twice here: with the level's 10 rounds at one second, then as an owned weapon
// at three seconds. The second giving sets the reserve to reserveMax instead of leaving the 10.
TEST_F(PlayerFixture, OwnedSniperRifleIsRefilledAtThreeSeconds) {
  PrefsStore::setInt("SniperRifle", 1);
  startLevel(kSniperLevel);
  untilTime(2.9f);
  EXPECT_EQ(weapons().slots[kSniperSlot].reserve, kSniperBullets);
  untilTime(3.02f);
  const kits::WeaponSlot& rifle = weapons().slots[kSniperSlot];
  EXPECT_EQ(rifle.reserve, rifle.reserveMax);
  EXPECT_EQ(rifle.clip, 0);
}

TEST_F(PlayerFixture, PlainLevelAsksForNoSniperRifle) {
  startLevel(kPlainLevel);
  untilTime(1.5f);
  EXPECT_FALSE(weapons().slots[kSniperSlot].owned);
  EXPECT_EQ(weapons().currentSlot(), 0);
}

// The panel's text follows the clip and, on a reload, is written with the reserve from before the
// rounds were taken. With a clip of 12 and a reserve of 60 it reads "0/60", then "12/60" after the
// reload, and "11/48" after the next shot.
TEST_F(PlayerFixture, ReloadShowsTheNewClipWithTheOldReserve) {
  startLevel(kPlainLevel);
  frames(2);
  kits::WeaponSlot& pistol = weapons().slots[0];
  // One round left means a single shot empties the clip and starts the reload.
  pistol.clip = 1;
  frames(1);
  const int reserve = pistol.reserve;
  EXPECT_EQ(ammoText(), "1/" + std::to_string(reserve));
  input().Fire_UI(true);
  frames(2);
  input().Fire_UI(false);
  ASSERT_EQ(pistol.clip, 0);
  EXPECT_EQ(ammoText(), "0/" + std::to_string(reserve));
  // The kit reloads the empty clip from the reserve.
  untilTime(Time::time() + pistol.reloadTime + 0.1f);
  ASSERT_EQ(pistol.clip, pistol.clipSize);
  EXPECT_EQ(ammoText(), std::to_string(pistol.clipSize) + "/" + std::to_string(reserve));
  // The stored total is already the new reserve, though the text beside it still shows the old
  // one.
  EXPECT_EQ(guns().totalBullets, pistol.reserve);
  // The next shot shows the reserve as it is now.
  untilTime(Time::time() + pistol.fireRate);
  input().Fire_UI(true);
  frames(2);
  input().Fire_UI(false);
  EXPECT_EQ(ammoText(),
            std::to_string(pistol.clipSize - 1) + "/" + std::to_string(reserve - pistol.clipSize));
}

TEST_F(PlayerFixture, SwitchingWeaponsChangesTheIconAtOnceAndTheTextOnlyWithTheClip) {
  PrefsStore::setInt("AK47", 1);
  startLevel(kPlainLevel);
  untilTime(3.1f);
  // Equal clips leave the text without a reason to change, so after the switch it still shows the
  // pistol's numbers while the icon and the index move to slot 5.
  weapons().slots[5].clip = weapons().slots[0].clip;  // same clip as the pistol's
  std::string text = ammoText();
  kits::VirtualButton& sw = button("SwitchWeaponBtn");
  sw.press();
  frames(1);
  sw.release();
  untilTime(Time::time() + weapons().switchTime + 0.05f);
  ASSERT_EQ(weapons().currentSlot(), 5);
  EXPECT_EQ(guns().CurrentGunIndex, 5);
  EXPECT_EQ(e.find("Canvas/HUD/WeaponPanel/GunImage").requireComponent<Image>().overridePicture,
            guns().GunIcons[5]);
  EXPECT_EQ(ammoText(), text);
}

// The loadout waits in scaled time. 1 s before the pause and 110 frames after it make 1 + 1.83 =
// 2.83 s, still too early; if the paused two seconds counted, it would be 4.83 s and the grenades
// would be there.
TEST_F(PlayerFixture, PauseInTheFirstSecondsDelaysTheLoadout) {
  PrefsStore::setInt("Grenades", 1);
  startLevel(kPlainLevel);
  untilTime(1.f);
  auto* gc = e.findObjectOfType<game::GameplayController>();
  gc->GamePause();
  frames(120);  // two seconds of real time, none of scaled time
  gc->GamePause();
  frames(60 + 50);  // scaled 2.83 s
  EXPECT_FALSE(weapons().grenade.owned);
  untilTime(3.05f);
  EXPECT_TRUE(weapons().grenade.owned);
  EXPECT_TRUE(guns().GrenadeBtnObj.activeSelf());
}

}  // namespace
}  // namespace playertest
