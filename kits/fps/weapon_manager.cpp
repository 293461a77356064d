/*
 * Turns the player's command record into weapon actions. Each update finishes a due reload, then
 * handles the select and grenade presses, then tries to fire, all against the slot at current_.
 * Reload, shot and switch timing are kept as absolute times compared with the engine clock, so
 * nothing is counted down. A selection runs as a routine that changes current_ only after its
 * wait; until then the old weapon stays current but cannot fire.
 */
#include "kits/fps/weapon_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/grenade.h"

namespace kits {

const engine::ClassInfo& WeaponManager::staticClassInfo() {
  using W = WeaponManager;
  static const auto info =
      engine::describeClass<W, engine::Component>("WeaponManager", [](auto& c) {
        c.getter("currentSlot", [](const W& w) { return w.currentSlot(); });
        c.field("slots", &W::slots);
        c.field("grenade", &W::grenade);
        c.field("switchTime", &W::switchTime);
        c.getter("reloading", [](const W& w) { return w.isReloading(); });
      });
  return info;
}

WeaponSlot* WeaponManager::slot(int index) {
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  return &slots[static_cast<size_t>(index)];
}

WeaponSlot* WeaponManager::currentWeapon() {
  return slot(current_);
}

bool WeaponManager::isSwitching() const {
  return engine::Time::time() < switchDoneAt_;
}

// Looks at each other slot once, wrapping with the modulo. With 8 slots, current 3 and only 0 and
// 3 owned, step 5 gives (3 + 5) % 8 = 0. With no slots or one the loop never runs, so there is no
// modulo by zero.
int WeaponManager::nextOwnedSlot() const {
  int n = static_cast<int>(slots.size());
  for (int step = 1; step < n; ++step) {
    int i = (current_ + step) % n;
    if (slots[static_cast<size_t>(i)].owned) return i;
  }
  return current_;
}

// Hands over to a static coroutine so that its frame holds a Ref, which can be checked after the
// wait, instead of a raw this.
engine::Routine WeaponManager::selectWeaponRoutine(int index) {
  return selectRoutine(engine::Ref<WeaponManager>(this), index);
}

engine::Routine WeaponManager::selectRoutine(engine::Ref<WeaponManager> self, int index) {
  WeaponManager* w = self.get();
  if (!w) co_return;
  const WeaponSlot* s = w->slot(index);
  if (!s || !s->owned) {
    engine::log("WeaponManager: slot " + std::to_string(index) + " is not an owned weapon");
    co_return;
  }
  float wait = w->switchTime;
  // Holding fire while the new weapon comes up; a stopped selection simply lets this lapse.
  w->switchDoneAt_ = engine::Time::time() + wait;
  co_await engine::waitForSeconds(wait);
  w = self.get();  // the manager may be gone after the wait
  if (!w || !w->slot(index)) co_return;
  // Selecting the slot already in hand still blocks fire for the wait but keeps a running reload;
  // a real change abandons it.
  if (w->current_ != index) {
    w->current_ = index;
    w->reloading_ = false;
  }
}

void WeaponManager::start() {
  if (!viewObject.valid()) viewObject = gameObject();
  // The inner max keeps the upper bound at 0 for an empty list, since clamp needs low <= high;
  // current_ is then 0 and slot() returns null.
  current_ = std::clamp(current_, 0, std::max(0, static_cast<int>(slots.size()) - 1));
}

engine::GameObject WeaponManager::view() const {
  return viewObject.valid() ? viewObject : gameObject();
}

void WeaponManager::update() {
  auto* record = gameObject().getComponentInParent<FpsInputRecord>();
  auto* player = gameObject().getComponentInParent<FPSPlayer>();
  bool dead = player && player->isDead();
  bool selectNext = record && record->selectNextPress;
  bool grenadeHeld = record && record->grenadeHold;
  bool selectEdge = selectNext && !lastSelectNext_;
  bool grenadeEdge = grenadeHeld && !lastGrenade_;
  // Stored before the death check, so a button held from death into revival does not count as a
  // new press.
  lastSelectNext_ = selectNext;
  lastGrenade_ = grenadeHeld;
  if (dead) return;

  double now = engine::Time::time();
  WeaponSlot* w = currentWeapon();
  if (reloading_ && reloadSlot_ != current_) reloading_ = false;
  if (w && reloading_ && now >= reloadDoneAt_) {
    // Moves what the clip lacks, limited by the reserve: clip 0 of 12 with 5 in reserve moves 5,
    // with 120 it moves 12 and leaves 108.
    int moved = std::min(std::max(0, w->clipSize - w->clip), w->reserve);
    w->clip += moved;
    w->reserve -= moved;
    reloading_ = false;
  }
  if (selectEdge) {
    int next = nextOwnedSlot();
    if (next != current_) startRoutine(selectWeaponRoutine(next));
  }
  if (grenadeEdge) throwGrenade();
  if (!w) return;
  // Also covers a weapon that was already empty when it came up; the call after fire() starts the
  // reload in the same frame as the last round.
  beginReloadIfEmpty(*w);
  if (record && record->fireHold && !reloading_ && !isSwitching() && w->clip > 0 &&
      now >= nextShotAt_) {
    fire(*w);
    beginReloadIfEmpty(*w);
  }
}

void WeaponManager::beginReloadIfEmpty(WeaponSlot& w) {
  if (reloading_ || w.clip > 0 || w.reserve <= 0) return;
  reloading_ = true;
  reloadSlot_ = current_;
  reloadDoneAt_ = engine::Time::time() + w.reloadTime;
}

void WeaponManager::fire(WeaponSlot& w) {
  w.clip -= 1;
  // Counted from now, so a frame longer than fireRate still gives one shot. The time is shared by
  // all slots, so switching does not shorten it.
  nextShotAt_ = engine::Time::time() + w.fireRate;
  engine::GameObject v = view();
  engine::Vec3 origin = v.position();
  engine::Vec3 forward = v.forward();
  if (onFired) onFired(current_);
  // Tangent of the half-angle is the cone's radius at distance 1, about 0.105 for 6 degrees. The
  // clamp stays below 90, where the tangent blows up.
  float cone = std::tan(glm::radians(std::clamp(w.spread, 0.f, 89.f)));
  for (int p = 0; p < std::max(1, w.pellets); ++p) {
    engine::Vec3 dir = forward;
    if (cone > 0.f) {
      engine::Vec3 jitter = engine::Random::insideUnitSphere() * cone;
      jitter -= forward * glm::dot(jitter, forward);  // only sideways jitter widens the cone
      dir = glm::normalize(forward + jitter);
    }
    auto impact = fireBullet(origin, dir, w.range, w.damage);
    if (impact && onImpact) onImpact(*impact);
  }
}

void WeaponManager::throwGrenade() {
  // Rounds come from the reserve first and from the clip only when the reserve is empty; with
  // neither, nothing is thrown and no hook runs.
  int* rounds = grenade.reserve > 0 ? &grenade.reserve : grenade.clip > 0 ? &grenade.clip : nullptr;
  if (!rounds) return;
  *rounds -= 1;
  engine::GameObject v = view();
  engine::Vec3 forward = v.forward();
  // Clear of the player's capsule, and lobbed slightly upwards.
  engine::Vec3 from = v.position() + forward * 0.7f;
  engine::Vec3 velocity = forward * grenade.throwSpeed + engine::kUp * 2.f;
  engine::GameObject g = spawnGrenade(grenade, from, velocity);
  if (onGrenadeThrown) onGrenadeThrown(g);
}

}  // namespace kits
