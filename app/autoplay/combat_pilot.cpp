#include "app/autoplay/combat_pilot.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/battle_view.h"
#include "app/autoplay/bot_hands.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"

namespace app::autoplay {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr const char* kFireBtn = "Canvas/HUD/Controls/FireBtn";
constexpr const char* kZoomBtn = "Canvas/HUD/Controls/ZoomBtn";
constexpr const char* kSwitchBtn = "Canvas/HUD/Controls/SwitchWeaponBtn";
constexpr const char* kPickUpBtn = "Canvas/HUD/Controls/PickUpBtn";

constexpr int kSniperSlot = 7;
// Past this the pistol's cone is wider than a head: aim at the chest instead.
constexpr float kHeadShotRange = 16.f;
// Closer than a soldier's hearing is too close to open fire on one that has not noticed us; much
// further and most shots miss.
constexpr float kQuietMargin = 2.5f;
constexpr float kNearestOpening = 9.f;
constexpr float kFurthestOpening = 16.f;
constexpr float kAlertedOpening = 30.f;
constexpr double kRouteRefreshSeconds = 1.0;
constexpr float kCornerReached = 1.0f;
// One pad pixel turns the view by sensitivity * timeScale / this many degrees (pixels per axis
// unit 20, the look takes a tenth of the axis).
constexpr float kPixelsPerDegreeAtUnitSensitivity = 200.f;

float horizontalDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void CombatPilot::reset() {
  target_ = {};
  route_.clear();
  routeAt_ = -1e9;
  tapped_.clear();
  zoomAsked_ = false;
  nextTapAt_ = 0;
  intent_ = "starting";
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
    // Soldiers that already fight come first: they are the ones shooting.
    const float score = f.distance - (f.alerted ? 20.f : 0.f);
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
  const float degreesPerPixel =
      v.sensitivity * e.time().timeScale / kPixelsPerDegreeAtUnitSensitivity;
  if (degreesPerPixel <= 0.f) return std::hypot(yawError, pitchError);
  engine::Vec2 pixels(yawError / degreesPerPixel, pitchError / degreesPerPixel);
  // Below a pixel the finger rests.
  if (engine::length(pixels) < 1.f) pixels = engine::Vec2(0.f);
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
    } else if (v.clip + v.reserve == 0 && !v.reloading) {
      tap(e, hands, kSwitchBtn);
      nextTapAt_ = now + 1.0;
    }
  }

  const Foe* t = chooseTarget(v, now);
  if (!t) {
    fire(e, hands, false);
    target_ = {};
    const Foe* nearest = nullptr;
    for (const Foe& f : v.foes)
      if (!nearest || f.distance < nearest->distance) nearest = &f;
    if (nearest && v.canMove) {
      intent_ = "walking towards the nearest soldier";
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
      t->alerted ? kAlertedOpening
                 : std::clamp(t->detectorRadius + kQuietMargin, kNearestOpening, kFurthestOpening);
  const bool closeEnough = !v.canMove || t->distance <= opening;
  if (v.canMove && !closeEnough) {
    intent_ = "closing in on a soldier in sight";
    walkTowards(e, hands, v, t->feet, false);
  } else {
    intent_ = "shooting at a soldier";
    hands.releaseStick(e);
  }
  const bool ready = now - targetSeenAt_ >= reactionDelay_;
  fire(e, hands, closeEnough && ready && residual <= tolerance && t->distance <= v.range);
}

}  // namespace app::autoplay
