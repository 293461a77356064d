#include "app/autoplay/combat_pilot.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/battle_view.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/cover_search.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_query.h"
#include "engine/nav/nav_system.h"

namespace app::autoplay {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr const char* kFireBtn = "Canvas/HUD/Controls/FireBtn";
constexpr const char* kZoomBtn = "Canvas/HUD/Controls/ZoomBtn";
constexpr const char* kSwitchBtn = "Canvas/HUD/Controls/SwitchWeaponBtn";
constexpr const char* kPickUpBtn = "Canvas/HUD/Controls/PickUpBtn";
constexpr const char* kGrenadeBtn = "Canvas/HUD/Controls/GrenadeBtn";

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
constexpr float kCornerReached = 0.6f;
// Walking, the bot counts as blocked when it covered less than this in kBlockedSeconds; it then
// steps this far aside for a while.
constexpr float kBlockedDistance = 0.6f;
constexpr double kBlockedSeconds = 1.5;
constexpr float kSideStep = 3.f;
constexpr double kSideStepSeconds = 1.2;
// The look takes a tenth of the pad's axis units as degrees, times sensitivity and time scale.
constexpr float kLookUnitsPerDegree = 10.f;

constexpr double kCoverHoldSeconds = 3.0;
constexpr double kCoverSearchSeconds = 0.5;
constexpr double kAvoidSeconds = 20.0;

// How often the bot weighs a grenade, how long it may take to line one up, how long it waits
// after a throw, and how near the view must be to the throw's line (degrees).
constexpr double kThrowLookSeconds = 0.5;
constexpr double kThrowLineUpSeconds = 1.5;
constexpr double kAfterThrowSeconds = 3.0;
constexpr float kThrowAimTolerance = 1.5f;

// The half-width (metres) of what the sights must be on, and the least tolerance in degrees.
constexpr float kHeadRadius = 0.15f;
constexpr float kChestRadius = 0.22f;
constexpr float kLeastTolerance = 0.15f;

float toleranceFor(float radius, float distance) {
  return std::max(kLeastTolerance, glm::degrees(std::atan(radius / distance)));
}

Vec3 directionOf(float yawDegrees, float pitchDegrees) {
  const float yaw = glm::radians(yawDegrees), pitch = glm::radians(pitchDegrees);
  return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

}  // namespace

void CombatPilot::reset() {
  goal_.reset();
  aimsAtHead_ = false;
  coverUntil_ = -1;
  coverSearchAt_ = -1;
  approaching_ = {};
  avoid_.clear();
  route_.clear();
  routeAt_ = -1e9;
  walkCheckAt_ = 0;
  lastWalkAt_ = -1;
  sideStepUntil_ = -1;
  tapped_.clear();
  nextTapAt_ = 0;
  chosenSlot_ = -1;
  chosenAt_ = 0;
  throw_.reset();
  throwUntil_ = 0;
  nextThrowLook_ = 0;
  intent_ = "starting";
}

int CombatPilot::weaponFor(const BattleView& v, float distance) const {
  auto armed = [&](int slot) { return v.armed(slot); };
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
  GameObject o = hands.control(e, path);
  if (hands.press(o)) tapped_.push_back(o);
}

void CombatPilot::fire(engine::Engine& e, BotHands& hands, bool on) {
  GameObject b = hands.control(e, kFireBtn);
  if (!b.valid()) return;
  if (on && !hands.isPressed(b))
    hands.press(b);
  else if (!on && hands.isPressed(b))
    hands.releaseButton(b);
}

float CombatPilot::aimAt(engine::Engine& e, BotHands& hands, const BattleView& v, Vec3 point) {
  const engine::Vec2 want = anglesOf(point - v.eye);
  const float yawError = angleDelta(want.x, v.yaw);
  const float pitchError = want.y - v.pitch;
  const float pixelsPerUnit = hands.padPixelsPerUnit(e);
  if (pixelsPerUnit <= 0.f) return std::hypot(yawError, pitchError);
  const float degreesPerPixel =
      v.sensitivity * e.time().timeScale / (kLookUnitsPerDegree * pixelsPerUnit);
  if (degreesPerPixel <= 0.f) return std::hypot(yawError, pitchError);
  engine::Vec2 pixels(yawError / degreesPerPixel, pitchError / degreesPerPixel);
  // Below a quarter of a pixel the finger rests (touch screens report finer than a pixel).
  if (engine::length(pixels) < 0.25f) pixels = engine::Vec2(0.f);
  const engine::Vec2 moved = hands.drag(e, pixels);
  aimed_ = true;
  return std::hypot(yawError - moved.x * degreesPerPixel, pitchError - moved.y * degreesPerPixel);
}

Vec3 CombatPilot::aroundCorners(const BattleView& v, Vec3 goal, double now) {
  // Held against a corner the route cuts (the body is wider than the mesh allows for): a short
  // step aside, then on.
  if (now - lastWalkAt_ > kBlockedSeconds / 4)
    walkCheckAt_ = now + kBlockedSeconds, walkCheckFeet_ = v.feet;
  lastWalkAt_ = now;
  if (now >= walkCheckAt_) {
    if (horizontalDistance(v.feet, walkCheckFeet_) < kBlockedDistance) {
      Vec3 away = goal - v.feet;
      away =
          engine::length(away) > 0.1f ? glm::normalize(Vec3(away.z, 0.f, -away.x)) : Vec3(1, 0, 0);
      if (random_.range(0.f, 1.f) < 0.5f) away = -away;
      Vec3 spot;
      if (engine::NavMeshQuery::samplePosition(v.feet + away * kSideStep, 1.5f, ~0u, spot))
        sideStep_ = spot, sideStepUntil_ = now + kSideStepSeconds;
    }
    walkCheckAt_ = now + kBlockedSeconds;
    walkCheckFeet_ = v.feet;
  }
  return now < sideStepUntil_ && horizontalDistance(sideStep_, v.feet) > kCornerReached ? sideStep_
                                                                                        : goal;
}

void CombatPilot::walkTowards(engine::Engine& e, BotHands& hands, const BattleView& v, Vec3 goal,
                              bool faceWay) {
  const double now = e.time().time;
  goal = aroundCorners(v, goal, now);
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

void CombatPilot::releaseTaps(BotHands& hands) {
  for (GameObject o : tapped_)
    hands.releaseButton(o);
  tapped_.clear();
}

void CombatPilot::handleWeapons(engine::Engine& e, BotHands& hands, const BattleView& v,
                                double now) {
  if (hands.control(e, kPickUpBtn).activeInHierarchy()) {
    tap(e, hands, kPickUpBtn);
    return;
  }
  if (now < nextTapAt_) return;
  // The sights go up for the rifle on a sniper level and down for anything else.
  const bool wantZoom = !v.canMove && v.slot == kSniperSlot;
  if (wantZoom != v.zoomed) {
    tap(e, hands, kZoomBtn);
    nextTapAt_ = now + 0.5;
    return;
  }
  if (v.switching) return;
  // The weapon for the soldier that matters most: one firing at the bot, else the nearest seen.
  const Foe* seen = nullptr;
  auto rank = [](const Foe& f) { return f.distance - (f.seesPlayer ? 1000.f : 0.f); };
  for (const Foe& f : v.foes)
    if (f.visible() && (!seen || rank(f) < rank(*seen))) seen = &f;
  const int want = weaponFor(v, seen ? seen->distance : 0.f);
  const bool empty = v.clip + v.reserve == 0 && !v.reloading;
  // A choice stands for a while, so a target hovering about the scope's range does not keep the
  // bot reloading one weapon after the other.
  if (chosenSlot_ < 0 || empty || now - chosenAt_ >= kWeaponDwellSeconds) {
    if (want != chosenSlot_) chosenAt_ = now;
    chosenSlot_ = empty && want == v.slot ? -1 : want;
  }
  // The switch button steps through the owned weapons in slot order.
  if (empty || (chosenSlot_ >= 0 && chosenSlot_ != v.slot)) {
    tap(e, hands, kSwitchBtn);
    nextTapAt_ = now + 0.6;
  }
}

const Foe* CombatPilot::nearestToApproach(const BattleView& v, double now) const {
  const Foe* nearest = nullptr;
  for (const Foe& f : v.foes)
    if (!avoided(f.soldier, now) && (!nearest || f.distance < nearest->distance)) nearest = &f;
  if (!nearest)
    for (const Foe& f : v.foes)
      if (!nearest || f.distance < nearest->distance) nearest = &f;
  return nearest;
}

bool CombatPilot::throwGrenade(engine::Engine& e, BotHands& hands, const BattleView& v,
                               double now) {
  if (!throw_ && now >= nextThrowLook_ && hands.control(e, kGrenadeBtn).activeInHierarchy()) {
    nextThrowLook_ = now + kThrowLookSeconds;
    throw_ = planGrenadeThrow(v);
    throwUntil_ = now + kThrowLineUpSeconds;
  }
  if (!throw_) return false;
  if (now > throwUntil_) {
    throw_.reset();
    return false;
  }
  intent_ = "throwing a grenade";
  fire(e, hands, false);
  hands.releaseStick(e);
  const float off = std::hypot(angleDelta(throw_->yaw, v.yaw), throw_->pitch - v.pitch);
  aimAt(e, hands, v, v.eye + directionOf(throw_->yaw, throw_->pitch) * 10.f);
  if (off <= kThrowAimTolerance) {
    tap(e, hands, kGrenadeBtn);
    throw_.reset();
    nextThrowLook_ = now + kAfterThrowSeconds;
  }
  return true;
}

bool CombatPilot::takeCover(engine::Engine& e, BotHands& hands, const BattleView& v,
                            const Foe* goal, const Foe* nearest, double now) {
  if (!v.canMove) return false;
  const bool farFire = std::any_of(v.foes.begin(), v.foes.end(), [](const Foe& f) {
    return f.seesPlayer && f.distance > kCloseThreat;
  });
  if (farFire) {
    if (now >= coverUntil_ && approaching_.valid()) {
      // This way leads into fire: try another soldier for a while.
      avoid_.emplace_back(approaching_, now + kAvoidSeconds);
      approaching_ = {};
    }
    coverUntil_ = now + kCoverHoldSeconds;
  }
  if (now >= coverUntil_) return false;
  if (now >= coverSearchAt_) {
    coverSpot_ = findCover(v, goal ? goal->feet : nearest ? nearest->feet : v.feet);
    coverSearchAt_ = now + kCoverSearchSeconds;
  }
  if (horizontalDistance(coverSpot_, v.feet) <= kCornerReached) {
    // No better spot near: answer the fire instead.
    hands.releaseStick(e);
    return false;
  }
  intent_ = "taking cover";
  walkTowards(e, hands, v, coverSpot_, !goal);
  if (!goal) {
    fire(e, hands, false);
    return true;
  }
  const float residual = aimAt(e, hands, v, goal->chest);
  fire(e, hands,
       goal->visible() && goal->distance <= alertedOpening(v) &&
           residual <= toleranceFor(kChestRadius, goal->distance));
  return true;
}

void CombatPilot::approach(engine::Engine& e, BotHands& hands, const BattleView& v,
                           const Foe* nearest) {
  fire(e, hands, false);
  if (nearest && v.canMove) {
    intent_ = "walking towards the nearest soldier";
    approaching_ = nearest->soldier;
    walkTowards(e, hands, v, nearest->feet, true);
    return;
  }
  intent_ = nearest ? "waiting for a soldier to come into sight" : "no soldier left";
  hands.releaseStick(e);
  if (nearest) aimAt(e, hands, v, nearest->chest);
}

void CombatPilot::engage(engine::Engine& e, BotHands& hands, const BattleView& v, const Foe& goal,
                         double now) {
  // Out of sight for a moment (the sighting memory holds it), it is followed, not shot at.
  const bool inSight = goal.visible();
  // Where a body hit kills, the body is the larger mark; else a head shot is worth its risk.
  const bool bodyKills = v.damage >= goal.health;
  aimsAtHead_ = !bodyKills && (goal.distance < kHeadShotRange || v.spread <= 0.f);
  const bool headShot = goal.headVisible && aimsAtHead_;
  Vec3 point = headShot || !goal.chestVisible ? goal.head : goal.chest;
  point.y += aimJitter_;
  const float residual = aimAt(e, hands, v, point);
  const float tolerance = toleranceFor(headShot ? kHeadRadius : kChestRadius, goal.distance);

  // A weapon without spread hits from as far as it reaches: no need to close in on anyone.
  const float opening =
      goal.alerted || v.spread <= 0.f
          ? alertedOpening(v)
          : std::clamp(goal.detectorRadius + kQuietMargin, kNearestOpening, kFurthestOpening);
  const bool closeEnough = !v.canMove || goal.distance <= opening;
  if (v.canMove && (!closeEnough || !inSight)) {
    intent_ = inSight ? "closing in on a soldier in sight" : "following a soldier out of sight";
    approaching_ = goal.soldier;
    walkTowards(e, hands, v, goal.feet, false);
  } else {
    intent_ = "shooting at a soldier";
    hands.releaseStick(e);
  }
  const bool ready = now - goalSince_ >= reactionDelay_;
  fire(e, hands,
       inSight && closeEnough && ready && residual <= tolerance && goal.distance <= v.range);
}

void CombatPilot::step(engine::Engine& e, BotHands& hands, const BattleView& v) {
  releaseTaps(hands);
  aimed_ = false;
  if (!v.ready || e.time().timeScale <= 0.f) {
    fire(e, hands, false);
    restFinger(e, hands);
    return;
  }
  const double now = e.time().time;
  handleWeapons(e, hands, v, now);
  bool changed = false;
  const Foe* goal = goal_.choose(v, now, changed);
  if (goal && changed) {
    goalSince_ = now;
    reactionDelay_ = random_.range(0.15f, 0.35f);
    aimJitter_ = random_.range(-0.05f, 0.05f);
  }
  const Foe* nearest = nearestToApproach(v, now);
  if (!throwGrenade(e, hands, v, now) && !takeCover(e, hands, v, goal, nearest, now)) {
    if (goal)
      engage(e, hands, v, *goal, now);
    else
      approach(e, hands, v, nearest);
  }
  restFinger(e, hands);
}

void CombatPilot::restFinger(engine::Engine& e, BotHands& hands) {
  // The pad keeps the last drag until told otherwise: a frame that turns nothing rests the finger.
  if (!aimed_) hands.drag(e, engine::Vec2(0.f));
}

}  // namespace app::autoplay
