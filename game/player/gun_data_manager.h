// The weapon loadout and the weapon part of the head-up display. 3 s (scaled) after it starts it
// gives the player every weapon the saved weapon keys own, with a full reserve; on a sniper level
// it gives and selects the requested slot 1 s after setWeapon; every frame it shows the current
// weapon's icon, its clip and reserve, and the grenade count.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/fps/weapon_manager.h"

namespace game {

class GunDataManager : public engine::Component {
  COMMANDO_CLASS(GunDataManager)
 public:
  engine::Ref<engine::Image> GunImage;
  engine::Ref<engine::Text> GunBullets;  // "clip/reserve"
  engine::Ref<engine::Text> grenadesTxt;
  engine::GameObject GrenadeBtnObj;  // shown only while the grenade weapon is owned
  int CurrentGunIndex = 0;
  std::vector<std::string> GunIcons;  // picture names by slot number
  engine::Ref<kits::WeaponManager> Weapons;
  int totalBullets = 0;  // reserve of the current weapon as last recorded
  int clipBullet = 0;    // clip of the current weapon as last recorded
  engine::GameObject VideoBtn;
  int weaponID = 0;  // slot to give, set by setWeapon
  int bullets = 0;   // reserve rounds to give, set by setWeapon

  static constexpr float kPurchasesDelay = 3.f;  // scaled seconds after start
  static constexpr float kSniperDelay = 1.f;     // scaled seconds after setWeapon

  void start() override;
  void update() override;

  void updateWeaponPurchases();
  void setWeapon(int wID, int b);
  void setWwaponobj();

 private:
  void findWeapons();
  // Owned, empty clip, full reserve; not selected.
  void giveWithFullReserve(int slot);
};

}  // namespace game
