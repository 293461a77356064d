// The player's weapons: numbered slots (from 0) and a grenade weapon, selection, automatic reload
// from the reserve, hitscan fire from the view and grenade throws, driven by the command record
// on the player. Lives on the player root; the view is `viewObject` (the camera child).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "kits/fps/impact_effects.h"
#include "kits/fps/weapon_slot.h"

namespace kits {

class FpsInputRecord;

class WeaponManager : public engine::Component {
  COMMANDO_CLASS(WeaponManager)
 public:
  std::vector<WeaponSlot> slots;
  GrenadeWeapon grenade;
  engine::GameObject viewObject;  // shots and throws leave from here along its forward
  float switchTime = 0.4f;        // scaled seconds to bring a selected weapon up

  // Effects hooks (muzzle flash, impact marks, sounds); the scene wires them.
  std::function<void(int slot)> onFired;
  std::function<void(const ShotImpact& impact)> onImpact;
  std::function<void(engine::GameObject grenade)> onGrenadeThrown;

  int currentSlot() const { return current_; }
  // Null when the slot list is empty.
  WeaponSlot* currentWeapon();
  WeaponSlot* slot(int index);
  bool isReloading() const { return reloading_; }
  bool isSwitching() const;

  // Brings up the slot after switchTime (scaled); an unknown or unowned slot is logged and left.
  // The caller hosts it: host->startRoutine(weapons->selectWeaponRoutine(7)), so stopping the
  // host's routines cancels the selection.
  engine::Routine selectWeaponRoutine(int slot);
  // The next owned slot after the current one, wrapping; the current one when no other is owned.
  int nextOwnedSlot() const;

  void start() override;
  void update() override;

 private:
  static engine::Routine selectRoutine(engine::Ref<WeaponManager> self, int slot);
  void beginReloadIfEmpty(WeaponSlot& w);
  void fire(WeaponSlot& w);
  void throwGrenade();
  engine::GameObject view() const;

  int current_ = 0;
  bool reloading_ = false;
  int reloadSlot_ = -1;
  double reloadDoneAt_ = 0;
  double nextShotAt_ = 0;
  double switchDoneAt_ = 0;
  bool lastSelectNext_ = false;
  bool lastGrenade_ = false;
};

}  // namespace kits
