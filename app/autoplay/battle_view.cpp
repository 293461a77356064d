/*
 * Takes a snapshot of the fight: the player's position and view angles, the weapon state, and each
 * living soldier with its aim points and, when asked, ray-tested visibility. lookAtBattle builds a
 * new view on each call and keeps nothing between calls. Without a player or view object it
 * returns early without marking the view ready, so callers must check that flag first. The
 * geometry helpers stand alone, and the two ray tests differ in what a miss means.
 */
#include "app/autoplay/battle_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "game/enemies/terrorist_ai.h"
#include "game/player/input_control.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/weapon_manager.h"
#include "kits/touch/virtual_joystick.h"

namespace app::autoplay {

namespace {

using engine::GameObject;
using engine::Vec3;

// The heights are offsets above a soldier's feet, so the aim points come from its position alone
// and ignore its pose.
constexpr float kHeadHeight = 1.65f;
constexpr float kChestHeight = 1.1f;
constexpr float kSoldierFireRange = 100.f;
constexpr float kImpactHearing = 10.f;

bool partOf(GameObject o, GameObject root) {
  // Starts with the object itself and climbs through its parents, so a collider on a child counts
  // as part of the whole character.
  for (; o.valid(); o = o.parent())
    if (o == root) return true;
  return false;
}

float detectorRadiusOf(GameObject soldier) {
  GameObject d = soldier.findChild("Detector");
  auto* sphere = d.valid() ? d.getComponent<engine::SphereCollider>() : nullptr;
  return sphere ? sphere->radius : 0.f;
}

}  // namespace

engine::Vec2 anglesOf(Vec3 d) {
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  // Yaw is 0 along +z and 90 along +x, and pitch is positive upwards: (1, 0, 1) gives yaw 45, and
  // (0, 1, 1) gives pitch 45.
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(d.y, horizontal))};
}

float angleDelta(float a, float b) {
  // fmod keeps the sign of the difference, so both corrections are needed: 350 against 10 gives
  // 340 and then -20, while 10 against 350 gives -340 and then 20. The result lies above -180 and
  // at most 180.
  float d = std::fmod(a - b, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

bool clearShot(Vec3 from, Vec3 to, GameObject target, GameObject player) {
  Vec3 dir = to - from;
  // The extra half unit lets the ray reach a surface slightly behind the aim point. Coinciding
  // points return on the next line, before normalize would divide by zero.
  float range = engine::length(dir) + 0.5f;
  if (range <= 0.5f) return true;
  dir = glm::normalize(dir);
  auto hit = engine::Physics::raycast(from, dir, range);
  // The ray starts at the player, so hits on the player's own colliders are stepped over, at most
  // four times. The 0.01 offset avoids meeting the same surface again: from 20.5 units, a hit at
  // 0.3 leaves 20.19.
  for (int pass = 0; hit && partOf(hit->gameObject, player) && pass < 4; ++pass) {
    const float travelled = hit->distance + 0.01f;
    from = hit->point + dir * 0.01f;
    range -= travelled;
    hit = range > 0.f ? engine::Physics::raycast(from, dir, range) : std::nullopt;
  }
  // A ray that meets nothing is not a clear shot; the target itself must be the first thing hit.
  return hit && partOf(hit->gameObject, target);
}

Vec3 soldiersAimPoint(Vec3 feet) {
  return feet + Vec3(0.f, 0.5f, 0.f);
}

bool sightLine(Vec3 from, Vec3 to, GameObject a, GameObject b) {
  Vec3 dir = to - from;
  float range = engine::length(dir);
  // Also guards the division below against a zero length.
  if (range <= 0.01f) return true;
  dir /= range;
  for (int pass = 0; pass < 6; ++pass) {
    auto hit = engine::Physics::raycast(from, dir, range);
    // Unlike in clearShot, reaching the end without a hit means the line is open. Only something
    // belonging to neither character blocks it.
    if (!hit) return true;
    if (!partOf(hit->gameObject, a) && !partOf(hit->gameObject, b)) return false;
    from = hit->point + dir * 0.01f;
    range -= hit->distance + 0.01f;
    if (range <= 0.f) return true;
  }
  // Six hits on the two characters without covering the distance count as blocked, which also
  // bounds the number of rays.
  return false;
}

BattleView lookAtBattle(engine::Engine& e, bool sight) {
  BattleView v;
  auto* fps = e.findObjectOfType<kits::FPSPlayer>();
  if (!fps || !fps->viewObject.valid()) return v;
  v.ready = true;
  v.player = fps->gameObject();
  v.feet = v.player.position();
  v.eye = fps->viewObject.position();
  const engine::Vec2 angles = anglesOf(fps->viewObject.forward());
  v.yaw = angles.x;
  v.pitch = angles.y;
  if (auto* look = fps->viewObject.getComponent<kits::MouseLook>())
    v.sensitivity = look->workingSensitivity;
  v.health = fps->hitPoints;
  if (auto* input = v.player.getComponent<game::InputControl>()) {
    v.zoomed = input->zoomHold;
    const kits::VirtualJoystick* stick = input->Joystick.get();
    v.canMove = stick && stick->activated() && stick->isActiveAndEnabled();
  }
  if (auto* weapons = v.player.getComponent<kits::WeaponManager>()) {
    v.slot = weapons->currentSlot();
    v.reloading = weapons->isReloading();
    v.switching = weapons->isSwitching();
    // One entry per slot in slot order, so the position in armed is the slot number. A weapon
    // counts with rounds in either clip or reserve.
    for (const kits::WeaponSlot& w : weapons->slots)
      v.armed.push_back(w.owned && w.clip + w.reserve > 0);
    if (const kits::WeaponSlot* w = weapons->currentWeapon()) {
      v.clip = w->clip;
      v.reserve = w->reserve;
      v.range = w->range;
      v.spread = w->spread;
    }
    if (weapons->grenade.owned) v.grenades = weapons->grenade.clip + weapons->grenade.reserve;
  }
  for (game::TerroristAI* ai : e.findObjectsOfType<game::TerroristAI>()) {
    // Leaving out the dead is what lets AttemptWatch recognise a kill: the soldier vanishes from
    // the list between two frames.
    if (ai->isDead) continue;
    Foe f;
    f.soldier = ai->gameObject();
    f.feet = f.soldier.position();
    f.head = f.feet + Vec3(0.f, kHeadHeight, 0.f);
    f.chest = f.feet + Vec3(0.f, kChestHeight, 0.f);
    f.muzzle = ai->muzzle.valid() ? ai->muzzle.position() : f.feet + Vec3(0.f, kChestHeight, 0.f);
    f.distance = engine::length(f.chest - v.eye);
    f.health = ai->Health;
    f.alerted = ai->isAlerted;
    f.firing = ai->CanFire;
    f.follower = ai->_AlertBehave == game::TerroristAI::FOLLOWER;
    f.detectorRadius = detectorRadiusOf(f.soldier);
    // Beyond the weapon's reach a line of sight is not worth a ray.
    if (!sight) {
      // The positions, health and alert state are filled in by now; only the ray-tested fields
      // keep their defaults.
      v.foes.push_back(f);
      continue;
    }
    // The limit is never below 60: a weapon reaching 30 still gets tests out to 60, and one
    // reaching 150 out to 150.
    if (f.distance <= std::max(v.range, 60.f)) {
      f.headVisible = clearShot(v.eye, f.head, f.soldier, v.player);
      f.chestVisible = clearShot(v.eye, f.chest, f.soldier, v.player);
    }
    // A soldier's shots reach 100 units.
    f.seesPlayer = f.alerted && f.distance <= kSoldierFireRange &&
                   sightLine(f.muzzle, soldiersAimPoint(v.feet), f.soldier, v.player);
    v.foes.push_back(f);
  }
  // A bullet's impact alerts every soldier within 10 units of it.
  for (Foe& f : v.foes)
    for (const Foe& o : v.foes)
      if (&o != &f && !o.alerted && engine::length(o.feet - f.feet) <= kImpactHearing)
        ++f.neighbours;
  // The neighbour counts need the complete list, so they follow the main loop. Three unalerted
  // soldiers close together get 2 each; an alerted one no longer adds to the others.
  return v;
}

}  // namespace app::autoplay
