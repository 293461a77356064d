#include "app/autoplay/combat_pilot.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/battle_view.h"
#include "app/autoplay/bot_hands.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_query.h"
#include "engine/nav/nav_system.h"
#include "kits/touch/touch_pad.h"

namespace app::autoplay {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr const char* kFireBtn = "Canvas/HUD/Controls/FireBtn";
constexpr const char* kZoomBtn = "Canvas/HUD/Controls/ZoomBtn";
constexpr const char* kSwitchBtn = "Canvas/HUD/Controls/SwitchWeaponBtn";
constexpr const char* kPickUpBtn = "Canvas/HUD/Controls/PickUpBtn";

constexpr int kSniperSlot = 7;
constexpr int kRifleSlot = 6;
// Beyond this the scoped rifle is worth its slow reload; nearer the rifle's rate of fire wins.
constexpr float kScopeRange = 30.f;
// A weapon brought up is kept this long (scaled seconds) unless it runs dry.
constexpr double kWeaponDwellSeconds = 4.0;
// Past this the pistol's cone is wider than a head: aim at the chest instead.
constexpr float kHeadShotRange = 16.f;
// Closer than a soldier's hearing is too close to open fire on one that has not noticed us; much
// further and most shots miss.
constexpr float kQuietMargin = 2.5f;
constexpr float kNearestOpening = 9.f;
constexpr float kFurthestOpening = 16.f;
// How far the bot opens fire on a soldier that fights: while the weapon's cone stays about as
// wide as a body (at least 25 units, at most the weapon's reach).
float alertedOpening(const BattleView& v) {
  constexpr float kBodyHalfWidth = 0.6f;
  const float cone = std::tan(glm::radians(std::max(v.spread, 0.f)));
  const float reach = cone > 0.f ? kBodyHalfWidth / cone : 150.f;
  return std::min(v.range, std::max(25.f, reach));
}
constexpr double kRouteRefreshSeconds = 1.0;
constexpr float kCornerReached = 1.0f;
// The look takes a tenth of the pad's axis units as degrees, times sensitivity and time scale.
constexpr float kLookUnitsPerDegree = 10.f;

// Soldiers firing from further than this are not worth answering: cover first.
constexpr float kCloseThreat = 30.f;
constexpr float kSoldierFireRange = 100.f;
constexpr double kCoverHoldSeconds = 3.0;
constexpr double kCoverSearchSeconds = 0.5;
constexpr double kAvoidSeconds = 20.0;
constexpr float kCoverRadii[] = {3.f, 6.f, 10.f, 15.f};
constexpr int kCoverDirections = 16;

float horizontalDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void CombatPilot::reset() {
  target_ = {};
  coverUntil_ = -1;
  coverSearchAt_ = -1;
  approaching_ = {};
  avoid_.clear();
  route_.clear();
  routeAt_ = -1e9;
  tapped_.clear();
  zoomAsked_ = false;
  nextTapAt_ = 0;
  chosenSlot_ = -1;
  chosenAt_ = 0;
  intent_ = "starting";
}

int CombatPilot::exposureAt(const BattleView& v, Vec3 feet) const {
  const Vec3 aim = soldiersAimPoint(feet);
  int n = 0;
  for (const Foe& f : v.foes) {
    if (!f.alerted) continue;
    const float d = engine::length(f.muzzle - aim);
    if (d > kCloseThreat && d <= kSoldierFireRange && sightLine(f.muzzle, aim, f.soldier, v.player))
      ++n;
  }
  return n;
}

Vec3 CombatPilot::findCover(const BattleView& v, Vec3 towards) const {
  Vec3 best = v.feet;
  float bestScore = 1000.f * static_cast<float>(exposureAt(v, v.feet));
  for (float r : kCoverRadii)
    for (int k = 0; k < kCoverDirections; ++k) {
      const float a = glm::two_pi<float>() * static_cast<float>(k) / kCoverDirections;
      Vec3 spot;
      if (!engine::NavMeshQuery::samplePosition(v.feet + Vec3(std::sin(a), 0.f, std::cos(a)) * r,
                                                1.5f, ~0u, spot))
        continue;
      const float score = 1000.f * static_cast<float>(exposureAt(v, spot)) + r +
                          0.3f * horizontalDistance(spot, towards);
      if (score < bestScore) best = spot, bestScore = score;
    }
  return best;
}

int CombatPilot::weaponFor(const BattleView& v, float distance) const {
  auto armed = [&](int slot) {
    return slot < static_cast<int>(v.armed.size()) && v.armed[static_cast<std::size_t>(slot)];
  };
  if (!v.canMove) return armed(kSniperSlot) ? kSniperSlot : v.slot;
  // Hysteresis: a weapon in hand is kept unless the other one is clearly better.
  const float scope = v.slot == kSniperSlot ? kScopeRange - 8.f : kScopeRange + 8.f;
  if (distance > scope && armed(kSniperSlot)) return kSniperSlot;
  if (armed(kRifleSlot)) return kRifleSlot;
  if (armed(kSniperSlot)) return kSniperSlot;
  return armed(v.slot) ? v.slot : 0;
}

bool CombatPilot::avoided(GameObject soldier, double now) const {
  for (const auto& [o, until] : avoid_)
    if (o == soldier && now < until) return true;
  return false;
}

void CombatPilot::tap(engine::Engine& e, BotHands& hands, const char* path) {
  GameObject o = e.find(path);
  if (hands.press(o)) tapped_.push_back(o);
}

void CombatPilot::fire(engine::Engine& e, BotHands& hands, bool on) {
  GameObject b = e.find(kFireBtn);
  if (!b.valid()) return;
  if (on && !hands.isPressed(b))
    hands.press(b);
  else if (!on && hands.isPressed(b))
    hands.releaseButton(b);
}

const Foe* CombatPilot::chooseTarget(const BattleView& v, double now) {
  const Foe* best = nullptr;
  float bestScore = 0.f;
  for (const Foe& f : v.foes) {
    if (!f.visible() || f.distance > std::max(v.range, 1.f)) continue;
    if (f.soldier == target_) return &f;  // stay on a target while it can be seen
    // The ones shooting at the bot first, then those about to (a follower fires only from close
    // by), then the nearest; a soldier whose hit would alert others waits its turn.
    const bool threat = f.seesPlayer && (!f.follower || f.distance < 15.f);
    const float score = f.distance - (f.seesPlayer && f.firing ? 300.f : 0.f) -
                        (threat ? 100.f : 0.f) - (f.alerted ? 20.f : 0.f) +
                        15.f * static_cast<float>(f.neighbours);
    if (!best || score < bestScore) best = &f, bestScore = score;
  }
  if (best) {
    target_ = best->soldier;
    targetSeenAt_ = now;
    reactionDelay_ = random_.range(0.15f, 0.35f);
    aimJitter_ = random_.range(-0.05f, 0.05f);
  }
  return best;
}

float CombatPilot::aimAt(engine::Engine& e, BotHands& hands, const BattleView& v, Vec3 point) {
  const engine::Vec2 want = anglesOf(point - v.eye);
  const float yawError = angleDelta(want.x, v.yaw);
  const float pitchError = want.y - v.pitch;
  const auto* pad = e.findObjectOfType<kits::TouchPad>();
  const float pixelsPerUnit = pad ? pad->pixelsPerUnit() : 0.f;
  if (pixelsPerUnit <= 0.f) return std::hypot(yawError, pitchError);
  const float degreesPerPixel =
      v.sensitivity * e.time().timeScale / (kLookUnitsPerDegree * pixelsPerUnit);
  if (degreesPerPixel <= 0.f) return std::hypot(yawError, pitchError);
  engine::Vec2 pixels(yawError / degreesPerPixel, pitchError / degreesPerPixel);
  // Below a quarter of a pixel the finger rests (touch screens report finer than a pixel).
  if (engine::length(pixels) < 0.25f) pixels = engine::Vec2(0.f);
  const engine::Vec2 moved = hands.drag(e, pixels);
  return std::hypot(yawError - moved.x * degreesPerPixel, pitchError - moved.y * degreesPerPixel);
}

void CombatPilot::walkTowards(engine::Engine& e, BotHands& hands, const BattleView& v, Vec3 goal,
                              bool faceWay) {
  const double now = e.time().time;
  if (now - routeAt_ >= kRouteRefreshSeconds || horizontalDistance(goal, routeGoal_) > 2.f) {
    route_.clear();
    if (auto* nav = e.system<engine::NavSystem>(); nav && nav->mesh())
      route_ = nav->mesh()->findPath(v.feet, goal);
    routeAt_ = now;
    routeGoal_ = goal;
  }
  while (!route_.empty() && horizontalDistance(route_.front(), v.feet) < kCornerReached)
    route_.erase(route_.begin());
  const Vec3 corner = route_.empty() ? goal : route_.front();
  Vec3 way = corner - v.feet;
  way.y = 0.f;
  if (engine::length(way) < 0.1f) {
    hands.releaseStick(e);
    return;
  }
  const float wayYaw = anglesOf(way).x;
  if (faceWay) aimAt(e, hands, v, v.eye + glm::normalize(way) * 10.f);
  // The stick is relative to where the body faces: forward is up, right is right.
  const float rel = glm::radians(angleDelta(wayYaw, v.yaw));
  hands.holdStick(e, {std::sin(rel), std::cos(rel)});
}

void CombatPilot::step(engine::Engine& e, BotHands& hands, const BattleView& v) {
  for (GameObject o : tapped_)
    hands.releaseButton(o);
  tapped_.clear();
  if (!v.ready || e.time().timeScale <= 0.f) {
    fire(e, hands, false);
    return;
  }
  const double now = e.time().time;
  const bool sniper = !v.canMove;

  if (GameObject pick = e.find(kPickUpBtn); pick.valid() && pick.activeInHierarchy()) {
    tap(e, hands, kPickUpBtn);
  } else if (now >= nextTapAt_) {
    // The sights go up for the rifle and down for anything else.
    const bool wantZoom = sniper && v.slot == kSniperSlot;
    if (wantZoom != v.zoomed) {
      tap(e, hands, kZoomBtn);
      nextTapAt_ = now + 0.5;
    } else if (!v.switching) {
      // The switch button steps through the owned weapons in slot order.
      // Weapon for the soldier that matters most: one firing at the bot, else the nearest seen.
      const Foe* seen = nullptr;
      auto rank = [](const Foe& f) { return f.distance - (f.seesPlayer ? 1000.f : 0.f); };
      for (const Foe& f : v.foes)
        if (f.visible() && (!seen || rank(f) < rank(*seen))) seen = &f;
      const int want = weaponFor(v, seen ? seen->distance : 0.f);
      const bool empty = v.clip + v.reserve == 0 && !v.reloading;
      // A choice stands for a while, so a target hovering about the scope's range does not
      // keep the bot reloading one weapon after the other.
      if (chosenSlot_ < 0 || empty || now - chosenAt_ >= kWeaponDwellSeconds) {
        if (want != chosenSlot_) chosenAt_ = now;
        chosenSlot_ = empty && want == v.slot ? -1 : want;
      }
      if (empty || (chosenSlot_ >= 0 && chosenSlot_ != v.slot)) {
        tap(e, hands, kSwitchBtn);
        nextTapAt_ = now + 0.6;
      }
    }
  }

  const Foe* t = chooseTarget(v, now);
  const Foe* nearest = nullptr;
  for (const Foe& f : v.foes)
    if (!avoided(f.soldier, now) && (!nearest || f.distance < nearest->distance)) nearest = &f;
  if (!nearest)
    for (const Foe& f : v.foes)
      if (!nearest || f.distance < nearest->distance) nearest = &f;

  bool farFire = false;
  for (const Foe& f : v.foes)
    farFire = farFire || (f.seesPlayer && f.distance > kCloseThreat);
  if (v.canMove && farFire) {
    if (now >= coverUntil_ && approaching_.valid()) {
      // This way leads into fire: try another soldier for a while.
      avoid_.emplace_back(approaching_, now + kAvoidSeconds);
      approaching_ = {};
    }
    coverUntil_ = now + kCoverHoldSeconds;
  }
  if (v.canMove && now < coverUntil_) {
    if (now >= coverSearchAt_) {
      coverSpot_ = findCover(v, t ? t->feet : nearest ? nearest->feet : v.feet);
      coverSearchAt_ = now + kCoverSearchSeconds;
    }
    if (horizontalDistance(coverSpot_, v.feet) > kCornerReached) {
      intent_ = "taking cover";
      walkTowards(e, hands, v, coverSpot_, !t);
      if (!t) {
        fire(e, hands, false);
        return;
      }
      const float residual = aimAt(e, hands, v, t->chest);
      const float tolerance = std::max(0.15f, glm::degrees(std::atan(0.22f / t->distance)));
      fire(e, hands, t->distance <= alertedOpening(v) && residual <= tolerance);
      return;
    }
    // No better spot near: answer the fire instead.
    hands.releaseStick(e);
  }

  if (!t) {
    fire(e, hands, false);
    target_ = {};
    if (nearest && v.canMove) {
      intent_ = "walking towards the nearest soldier";
      approaching_ = nearest->soldier;
      walkTowards(e, hands, v, nearest->feet, true);
    } else {
      intent_ = nearest ? "waiting for a soldier to come into sight" : "no soldier left";
      hands.releaseStick(e);
      if (nearest) aimAt(e, hands, v, nearest->chest);
    }
    return;
  }

  const bool headShot = t->headVisible && (t->distance < kHeadShotRange || v.spread <= 0.f);
  Vec3 point = headShot || !t->chestVisible ? t->head : t->chest;
  point.y += aimJitter_;
  const float residual = aimAt(e, hands, v, point);
  const float radius = headShot ? 0.15f : 0.22f;
  const float tolerance = std::max(0.15f, glm::degrees(std::atan(radius / t->distance)));

  const float opening =
      t->alerted ? alertedOpening(v)
                 : std::clamp(t->detectorRadius + kQuietMargin, kNearestOpening, kFurthestOpening);
  const bool closeEnough = !v.canMove || t->distance <= opening;
  if (v.canMove && !closeEnough) {
    intent_ = "closing in on a soldier in sight";
    approaching_ = t->soldier;
    walkTowards(e, hands, v, t->feet, false);
  } else {
    intent_ = "shooting at a soldier";
    hands.releaseStick(e);
  }
  const bool ready = now - targetSeenAt_ >= reactionDelay_;
  fire(e, hands, closeEnough && ready && residual <= tolerance && t->distance <= v.range);
}

}  // namespace app::autoplay
