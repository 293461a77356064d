#include "render/weapon_looks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/content/data_file.h"
#include "game/content/weapon_content.h"
#include "render/weapon_sounds.h"

namespace {

// Every weapon of the game's list is drawn and heard as itself, not as the fallback pistol.
TEST(WeaponLooks, EveryListedWeaponHasItsOwnLookAndShot) {
  game::WeaponContent content;
  std::string error;
  ASSERT_TRUE(game::loadWeaponContent(game::dataPath("weapons.json"), content, error)) << error;
  ASSERT_EQ(content.slots.size(), game::WeaponContent::kSlots);
  const render::WeaponLook& fallback = render::weaponLook("no such weapon");
  EXPECT_EQ(&fallback, &render::weaponLook("Pistol"));
  std::set<const render::WeaponLook*> seen;
  for (const kits::WeaponSlot& slot : content.slots) {
    SCOPED_TRACE(slot.name);
    const render::WeaponLook& look = render::weaponLook(slot.name);
    if (slot.name != "Pistol") {
      EXPECT_NE(&look, &fallback) << "drawn as the pistol";
    }
    EXPECT_TRUE(seen.insert(&look).second) << "shares its look";
    ASSERT_FALSE(look.parts.empty());
    // The muzzle lies ahead of the grip, at the front of the longest part.
    float front = 0.f;
    for (const render::WeaponPart& p : look.parts)
      front = std::max(front, p.center.z);
    EXPECT_GT(look.muzzle.z, front);
    EXPECT_EQ(look.scope, slot.name == "SniperRifle");
  }
}

TEST(WeaponLooks, ShotSoundsDifferByKindAndStayBelowFullScale) {
  using render::ShotKind;
  std::set<std::string> names;
  for (ShotKind k : {ShotKind::Pistol, ShotKind::Revolver, ShotKind::SubMachineGun,
                     ShotKind::Shotgun, ShotKind::Rifle, ShotKind::Sniper}) {
    const engine::AudioClip& clip = render::shotSound(k);
    SCOPED_TRACE(clip.name);
    EXPECT_TRUE(names.insert(clip.name).second);
    EXPECT_EQ(&clip, &render::shotSound(k));
    ASSERT_GT(clip.lengthSeconds(), 0.05f);
    float peak = 0.f;
    for (float s : clip.samples)
      peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.f);
  }
  // The rapid-fire guns' shots are short enough not to smear into each other.
  EXPECT_LT(render::shotSound(ShotKind::SubMachineGun).lengthSeconds(), 0.12f);
  EXPECT_GT(render::shotSound(ShotKind::Sniper).lengthSeconds(),
            render::shotSound(ShotKind::Pistol).lengthSeconds());
}

}  // namespace
