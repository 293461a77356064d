/*
 * Builds a BattleView from the live scene plus what is remembered of each soldier. Both look() and
 * glance() go through see(), which finds the player, reads its state, refreshes the soldier list
 * and turns the listed soldiers that are alive and active into Foes. Sight flags live in the
 * Watched records and are copied into the view, so a soldier not traced this time still reports
 * its last result. The returned reference is to the shared view_, which the next call overwrites.
 * Frame stamps hold frameCount + 1, leaving 0 to mean never.
 */
#include "app/autoplay/battle_eyes.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/enemies/terrorist_ai.h"
#include "game/player/input_control.h"
#include "kits/fps/fps_player.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/weapon_manager.h"
#include "kits/touch/virtual_joystick.h"

namespace app::autoplay {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kChestHeight = 1.1f;
// Nearer than this a soldier is worth a look whatever the weapon in hand.
constexpr float kSightRange = 60.f;
// A bullet's impact alerts every soldier within this distance of it.
constexpr float kImpactHearing = 10.f;
// A search for the player that found none is not repeated for this many frames.
constexpr uint64_t kPlayerSearchEvery = 15;

// A soldier without a "Detector" child, or whose child has no sphere, gets radius 0.
float detectorRadiusOf(GameObject soldier) {
  GameObject d = soldier.findChild("Detector");
  auto* sphere = d.valid() ? d.getComponent<engine::SphereCollider>() : nullptr;
  return sphere ? sphere->radius : 0.f;
}

}  // namespace

void BattleEyes::forget() {
  *this = BattleEyes();
}

bool BattleEyes::findPlayer(engine::Engine& e) {
  if (fps_ && fps_->viewObject.valid()) return true;
  const uint64_t frame = e.time().frameCount + 1;
  // A search at frameCount 0 stores 1, so the next one runs at frameCount 15 (16 - 1 = 15).
  if (playerSoughtAt_ != 0 && frame - playerSoughtAt_ < kPlayerSearchEvery) return false;
  playerSoughtAt_ = frame;
  auto* fps = e.findObjectOfType<kits::FPSPlayer>();
  if (!fps || !fps->viewObject.valid()) return false;
  fps_ = fps;
  mouseLook_ = fps->viewObject.getComponent<kits::MouseLook>();
  input_ = fps->gameObject().getComponent<game::InputControl>();
  weapons_ = fps->gameObject().getComponent<kits::WeaponManager>();
  return true;
}

// Known soldiers carry their Watched record over, so traces and velocity survive the recount; the
// dead and the gone drop out by not being copied.
void BattleEyes::recount(engine::Engine& e) {
  const uint64_t frame = e.time().frameCount + 1;
  if (countedAt_ != 0 && frame - countedAt_ < kRecountEvery) return;
  countedAt_ = frame;
  std::vector<Watched> now;
  for (game::TerroristAI* ai : e.findObjectsOfType<game::TerroristAI>()) {
    if (ai->isDead) continue;
    const engine::Ref<game::TerroristAI> ref(ai);
    auto known = std::find_if(soldiers_.begin(), soldiers_.end(),
                              [&](const Watched& w) { return w.ai == ref; });
    if (known != soldiers_.end()) {
      now.push_back(*known);
    } else {
      Watched w;
      w.ai = ref;
      w.detectorRadius = detectorRadiusOf(ai->gameObject());
      now.push_back(w);
    }
  }
  soldiers_ = std::move(now);
}

// Needs findPlayer() to have returned true, as fps_ is dereferenced unchecked. The other parts may
// be missing; their fields then keep the BattleView defaults.
void BattleEyes::readPlayer() {
  BattleView& v = view_;
  kits::FPSPlayer& fps = *fps_.get();
  v.ready = true;
  v.player = fps.gameObject();
  v.feet = v.player.position();
  v.eye = fps.viewObject.position();
  const engine::Vec2 angles = anglesOf(fps.viewObject.forward());
  v.yaw = angles.x;
  v.pitch = angles.y;
  if (auto* look = mouseLook_.get()) v.sensitivity = look->workingSensitivity;
  v.health = fps.hitPoints;
  if (auto* input = input_.get()) {
    v.zoomed = input->zoomHold;
    const kits::VirtualJoystick* stick = input->Joystick.get();
    v.canMove = stick && stick->activated() && stick->isActiveAndEnabled();
  }
  if (auto* weapons = weapons_.get()) {
    v.slot = weapons->currentSlot();
    v.reloading = weapons->isReloading();
    v.switching = weapons->isSwitching();
    v.rounds.clear();
    // Unowned slots still push a 0, which keeps the index equal to the slot number that armed()
    // looks up.
    for (const kits::WeaponSlot& w : weapons->slots)
      v.rounds.push_back(w.owned ? w.clip + w.reserve : 0);
    if (const kits::WeaponSlot* w = weapons->currentWeapon()) {
      v.clip = w->clip;
      v.reserve = w->reserve;
      v.range = w->range;
      v.damage = w->damage;
      v.spread = w->spread;
    }
    const kits::GrenadeWeapon& g = weapons->grenade;
    v.grenades = g.owned ? g.clip + g.reserve : 0;
    v.grenadeSpeed = g.throwSpeed;
    v.grenadeFuse = g.fuse;
    v.blastRadius = g.blastRadius;
  }
}

void BattleEyes::traceLines(Watched& w, Foe& f, bool head) {
  const BattleView& v = view_;
  // Out of reach of a weapon a line of sight is worth nothing; the chest is enough to tell that a
  // soldier is in sight, the head matters when the bot aims at it.
  w.chestVisible = w.headVisible = false;
  // With a weapon range of 30 soldiers are still traced out to 60; with 150, out to 150.
  if (f.distance <= std::max(v.range, kSightRange)) {
    w.chestVisible = clearShot(v.eye, f.chest, f.soldier, v.player);
    ++linesTraced_;
    // A hidden chest makes the head worth a ray even unasked: a soldier peeking over a crate still
    // counts as visible.
    if (head || !w.chestVisible) {
      w.headVisible = clearShot(v.eye, f.head, f.soldier, v.player);
      ++linesTraced_;
    }
  }
  w.seesPlayer = false;
  if (f.alerted && f.distance <= kSoldierFireRange) {
    w.seesPlayer = sightLine(f.muzzle, soldiersAimPoint(v.feet), f.soldier, v.player);
    ++linesTraced_;
  }
}

const BattleView& BattleEyes::see(engine::Engine& e, GameObject focus, bool trace) {
  // Both vectors are moved out and back around the reset so their storage is reused from frame to
  // frame.
  std::vector<Foe> foes = std::move(view_.foes);
  foes.clear();
  std::vector<int> rounds = std::move(view_.rounds);
  view_ = BattleView();
  view_.rounds = std::move(rounds);
  view_.foes = std::move(foes);
  if (!findPlayer(e)) return view_;
  readPlayer();
  recount(e);
  const uint64_t frame = e.time().frameCount + 1;
  const double now = e.time().time;
  for (std::size_t i = 0; i < soldiers_.size(); ++i) {
    Watched& w = soldiers_[i];
    game::TerroristAI* ai = w.ai.get();
    // The list can be up to kRecountEvery frames old, so deaths and removals since then are caught
    // here.
    if (!ai || ai->isDead || !ai->gameObject().activeInHierarchy()) continue;
    Foe f;
    f.soldier = ai->gameObject();
    f.feet = f.soldier.position();
    f.head = f.feet + Vec3(0.f, kHeadHeight, 0.f);
    f.chest = f.feet + Vec3(0.f, kChestHeight, 0.f);
    f.muzzle = ai->muzzle.valid() ? ai->muzzle.position() : f.chest;
    f.distance = engine::length(f.chest - view_.eye);
    f.health = ai->Health;
    f.alerted = ai->isAlerted;
    f.firing = ai->CanFire;
    f.follower = ai->_AlertBehave == game::TerroristAI::FOLLOWER;
    f.detectorRadius = w.detectorRadius;
    // Needs an earlier reading and time that has moved on: 0.1 units in 0.02 s gives 5 units per
    // second. When time stands still, as in a second call in the same frame, the last velocity is
    // reused instead of dividing by zero.
    if (w.seenFeetAt >= 0 && now > w.seenFeetAt)
      f.velocity = (f.feet - w.lastFeet) / static_cast<float>(now - w.seenFeetAt);
    else
      f.velocity = w.velocity;
    if (now > w.seenFeetAt) {
      w.velocity = f.velocity;
      w.lastFeet = f.feet;
      w.seenFeetAt = now;
    }
    // Each soldier out of focus gets its turn every kTraceEvery frames, spread over the frames.
    const bool inFocus = f.soldier == focus;
    // At kTraceEvery 6 the soldier at index 2 is due when frame is 4, 10, 16; one never traced is
    // due at once.
    const bool due = w.tracedAt == 0 || inFocus || (frame + i) % kTraceEvery == 0;
    const bool wantHead = inFocus && focusHead_;
    // Movement is measured from the ends last traced, not from the previous frame, so slow drift
    // adds up and ends the reuse. A head line newly wanted also forces a trace.
    const bool still = w.tracedAt != 0 && frame - w.tracedAt < kKeepStillLines &&
                       engine::length(view_.eye - w.eyeAt) < kStill &&
                       engine::length(f.chest - w.chestAt) < kStill && (w.headTraced || !wantHead);
    if (trace && due && !still) {
      traceLines(w, f, wantHead);
      w.tracedAt = frame;
      w.eyeAt = view_.eye;
      w.chestAt = f.chest;
      w.headTraced = wantHead || !w.chestVisible;
    }
    f.headVisible = w.headVisible;
    f.chestVisible = w.chestVisible;
    f.seesPlayer = w.seesPlayer;
    view_.foes.push_back(f);
  }
  // Runs once the list is complete, since each soldier is compared with all the others.
  for (Foe& f : view_.foes)
    for (const Foe& o : view_.foes)
      if (&o != &f && !o.alerted && engine::length(o.feet - f.feet) <= kImpactHearing)
        ++f.neighbours;
  return view_;
}

const BattleView& BattleEyes::look(engine::Engine& e, GameObject focus, bool focusHead) {
  focusHead_ = focusHead;
  return see(e, focus, true);
}

// Passing no focus is harmless here, as nothing is traced.
const BattleView& BattleEyes::glance(engine::Engine& e) {
  return see(e, {}, false);
}

}  // namespace app::autoplay
