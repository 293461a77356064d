/*
 * Gives the player weapons by two delayed paths and mirrors the weapon manager's state on screen.
 * start() schedules updateWeaponPurchases(), which turns saved keys into owned slots; setWeapon()
 * stores a slot and its rounds, and setWwaponobj() later gives and selects that slot. update()
 * compares the manager's current clip, reserve and slot with the values last recorded here and
 * changes the display when they differ.
 */
#include "game/player/gun_data_manager.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"

namespace game {

const engine::ClassInfo& GunDataManager::staticClassInfo() {
  using G = GunDataManager;
  static const auto info =
      engine::describeClass<G, engine::Component>("GunDataManager", [](auto& c) {
        c.field("GunImage", &G::GunImage);
        c.field("GunBullets", &G::GunBullets);
        c.field("grenadesTxt", &G::grenadesTxt);
        c.field("GrenadeBtnObj", &G::GrenadeBtnObj);
        c.field("CurrentGunIndex", &G::CurrentGunIndex);
        c.field("GunIcons", &G::GunIcons);
        c.field("Weapons", &G::Weapons);
        c.field("totalBullets", &G::totalBullets);
        c.field("clipBullet", &G::clipBullet);
        c.field("VideoBtn", &G::VideoBtn);
        c.field("weaponID", &G::weaponID);
        c.field("bullets", &G::bullets);
        c.op("updateWeaponPurchases", &G::updateWeaponPurchases);
        // By name with one argument: the slot, with the rounds already in `bullets`.
        c.opFn("setWeapon", engine::ArgKind::Int,
               [](G& g, const engine::Arg& v) { g.setWeapon(std::get<int>(v), g.bullets); });
        c.op("setWwaponobj", &G::setWwaponobj);
      });
  return info;
}

// Keeps a manager that is already linked, which lets setWeapon() be called before start() has run.
void GunDataManager::findWeapons() {
  if (!Weapons) Weapons = engine::findObjectOfType<kits::WeaponManager>();
}

void GunDataManager::start() {
  Weapons = engine::findObjectOfType<kits::WeaponManager>();
  if (VideoBtn) VideoBtn.setActive(false);
  invoke("updateWeaponPurchases", kPurchasesDelay);
}

// Replaces whatever the slot held, so calling it for a weapon in use empties its clip and refills
// its reserve. A slot the manager does not have is skipped.
void GunDataManager::giveWithFullReserve(int slot) {
  kits::WeaponSlot* w = Weapons ? Weapons->slot(slot) : nullptr;
  if (!w) return;
  w->owned = true;
  w->clip = 0;
  w->reserve = w->reserveMax;
}

// A key counts only when its value is exactly 1.
void GunDataManager::updateWeaponPurchases() {
  findWeapons();
  struct Key {
    const char* name;
    int slot;
  };
  for (Key k :
       {Key{"MP5", 4}, Key{"Shotgun", 3}, Key{"M4Rifle", 6}, Key{"AK47", 5}, Key{"SniperRifle", 7}})
    if (engine::PrefsStore::getInt(k.name) == 1) giveWithFullReserve(k.slot);
  if (Weapons && engine::PrefsStore::getInt("Grenades") == 1) {
    Weapons->grenade.owned = true;
    Weapons->grenade.reserve = Weapons->grenade.reserveMax;
  }
  // Covers slots 1 and 2 too, which have no key of their own above. Grenades are not a slot and
  // still depend on the "Grenades" key.
  if (engine::PrefsStore::getInt("UnlockAllGuns") == 1)
    for (int slot = 1; slot <= 7; ++slot)
      giveWithFullReserve(slot);
  // Must follow the grenade grant above, since it reads the flag set there.
  if (GrenadeBtnObj) GrenadeBtnObj.setActive(Weapons && Weapons->grenade.owned);
  // If this was called directly before its scheduled time, the pending run is dropped; it would
  // otherwise refill the reserves a second time.
  cancelInvoke("updateWeaponPurchases");
}

// Nothing is given yet. The delayed call reads weaponID and bullets when it runs, so of two
// requests within the same second the later one decides.
void GunDataManager::setWeapon(int wID, int b) {
  weaponID = wID;
  bullets = b;
  engine::log("setWeapon " + std::to_string(wID) + " bullets " + std::to_string(b));
  findWeapons();
  invoke("setWwaponobj", kSniperDelay);
}

void GunDataManager::setWwaponobj() {
  kits::WeaponManager* weapons = Weapons.get();
  kits::WeaponSlot* w = weapons ? weapons->slot(weaponID) : nullptr;
  if (!w) {
    engine::log("GunDataManager: no weapon slot " + std::to_string(weaponID));
    return;
  }
  w->owned = true;
  // Ends a selection still running from an earlier request, so that two of them do not switch
  // weapons at once.
  stopAllRoutines();
  startRoutine(weapons->selectWeaponRoutine(weaponID));
  w->clip = 0;
  w->reserve = bullets;
}

void GunDataManager::update() {
  kits::WeaponManager* weapons = Weapons.get();
  if (!weapons) return;
  if (const kits::WeaponSlot* w = weapons->currentWeapon()) {
    // The text takes the reserve recorded before this frame: a reload shows the new clip with
    // the old reserve until the clip changes again.
    if (w->clip != clipBullet) {
      clipBullet = w->clip;
      if (GunBullets)
        GunBullets->text = std::to_string(clipBullet) + "/" + std::to_string(totalBullets);
    }
    if (w->reserve != totalBullets) totalBullets = w->reserve;
  }
  // The new slot is recorded even if GunIcons has no entry for it; the previous picture then
  // stays.
  if (weapons->currentSlot() != CurrentGunIndex) {
    CurrentGunIndex = weapons->currentSlot();
    if (GunImage && CurrentGunIndex >= 0 && CurrentGunIndex < static_cast<int>(GunIcons.size()))
      GunImage->overridePicture = GunIcons[static_cast<std::size_t>(CurrentGunIndex)];
  }
  if (weapons->grenade.owned && grenadesTxt)
    grenadesTxt->text = std::to_string(weapons->grenade.reserve);
}

}  // namespace game
