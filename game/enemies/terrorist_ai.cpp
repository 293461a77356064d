/*
 * Runs one soldier from patrol through alert and fight to death. Each frame update() picks a
 * behaviour, whose do* calls set the animation blend, the agent's speed and CanFire; fixedUpdate()
 * then reads CanFire and does the shooting on the physics step. Nothing here sets isAlerted back
 * to false, so once alerted a soldier follows _AlertBehave: moving between waypoints or following
 * the player. Followers report to FiringLanes during update() and obey the place it writes into
 * lane_ from the next frame on.
 */
#include "game/enemies/terrorist_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_query.h"
#include "engine/platform/prefs_store.h"
#include "game/enemies/firing_lanes.h"
#include "game/enemies/single_lookup.h"
#include "game/gamestate/game_manager.h"
#include "kits/fps/fps_player.h"
#include "kits/indicator/offscreen_indicator_service.h"

namespace game {

namespace {

constexpr uint32_t kWalkableAreaMask = 1u;
constexpr float kRayLength = 100.f;
constexpr float kAimRaise = 0.5f;

// The hit record as the inspector shows it: the collider itself is not kept past the step.
struct HitView {
  COMMANDO_RECORD(HitView)
  engine::Vec3 point{0.f};
  engine::Vec3 normal{0.f};
  float distance = 0.f;
  engine::GameObject gameObject;
};

const engine::ClassInfo& HitView::recordInfo() {
  static const auto info = engine::describeRecord<HitView>("RaycastHit", [](auto& c) {
    c.field("point", &HitView::point);
    c.field("normal", &HitView::normal);
    c.field("distance", &HitView::distance);
    c.field("gameObject", &HitView::gameObject);
  });
  return info;
}

// Shared by the soldiers, so one soldier's scan of the scene serves the others; findSingle checks
// the handle again on each call.
engine::HandleId indicatorsSeen;
engine::HandleId playerSeen;

kits::OffscreenIndicatorService* indicatorService() {
  return findSingle<kits::OffscreenIndicatorService>(indicatorsSeen);
}

// Without a game manager the level counts as still running.
bool levelOver() {
  GameManager* gm = GameManager::instance.get();
  return gm && (gm->gameState == GameState::Completed || gm->gameState == GameState::Failed);
}

}  // namespace

const engine::ClassInfo& TerroristAI::staticClassInfo() {
  using T = TerroristAI;
  static const auto info = engine::describeClass<T, engine::Component>("TerroristAI", [](auto& c) {
    c.field("agent", &T::agent);
    c.field("model", &T::model);
    c.field("gunModel", &T::gunModel);
    c.field("muzzle", &T::muzzle);
    c.field("BulletEffect", &T::BulletEffect);
    c.field("animator", &T::animator);
    c.field("wayPoints", &T::wayPoints);
    c.field("totalWaypoints", &T::totalWaypoints);
    c.field("_totalWaypoints", &T::_totalWaypoints);
    c.field("CanFreez", &T::CanFreez);
    c.field("_StartBehave", &T::_StartBehave);
    c.field("_AlertBehave", &T::_AlertBehave);
    c.field("isAlerted", &T::isAlerted);
    c.field("canAlertOther", &T::canAlertOther);
    c.field("StayTime", &T::StayTime);
    c.field("ShootingDistance", &T::ShootingDistance);
    c.field("ShootTime", &T::ShootTime);
    c.field("FireRate", &T::FireRate);
    c.field("ReloadTime", &T::ReloadTime);
    c.field("_fireRateCounter", &T::_fireRateCounter);
    c.field("_reloadCounter", &T::_reloadCounter);
    c.field("Health", &T::Health);
    c.field("isDead", &T::isDead);
    c.field("PlayerTarget", &T::PlayerTarget);
    c.field("StateID", &T::StateID);
    c.field("speedOfchange", &T::speedOfchange);
    c.field("walkSpeed", &T::walkSpeed);
    c.field("runSpeed", &T::runSpeed);
    c.field("deadCount", &T::deadCount);
    c.field("PlayerDamageApply", &T::PlayerDamageApply);
    c.field("CanFire", &T::CanFire);
    c.getter("OnHit", [](const T& t) {
      return HitView{t.OnHit.point, t.OnHit.normal, t.OnHit.distance, t.OnHit.gameObject};
    });
    c.field("FireSound", &T::FireSound);
    c.field("AlertDialogues", &T::AlertDialogues);
    c.field("Audios", &T::Audios);
    c.field("dir1", &T::dir1);
    c.field("pointFinder", &T::pointFinder);
    c.field("DeadBody", &T::DeadBody);
    c.field("hitForce", &T::hitForce);
    c.field("isRandom", &T::isRandom);
    c.field("indexOfPosition", &T::indexOfPosition);
    c.field("shootTimer", &T::shootTimer);
    c.field("stayTimer", &T::stayTimer);
    c.field("hit", &T::hit);
    c.field("tempPose", &T::tempPose);

    c.op("setAlert", &T::setAlert);
    c.opFn("getAlert", engine::ArgKind::None, [](T& t, const engine::Arg&) { t.getAlert(); });
    c.opFn("canAlertOthers", engine::ArgKind::None,
           [](T& t, const engine::Arg&) { t.canAlertOthers(); });
    c.op("setFreez", &T::setFreez);
    // The operation carries just a number, so direction and body part are filled with blanks;
    // ApplyDamage uses neither.
    c.opFn("ApplyDamage", engine::ArgKind::Float, [](T& t, const engine::Arg& a) {
      t.ApplyDamage(std::get<float>(a), engine::Vec3(0.f), "");
    });
    c.opFn("OnDead", engine::ArgKind::None, [](T& t, const engine::Arg&) { t.OnDead({}); });
    c.opFn("getRandomPoint", engine::ArgKind::Float,
           [](T& t, const engine::Arg& a) { t.getRandomPoint(std::get<float>(a)); });
    c.op("doIdle", &T::doIdle);
    c.op("doWalk", &T::doWalk);
    c.op("doRun", &T::doRun);
    c.op("doShoot", &T::doShoot);
    c.op("doReload", &T::doReload);
  });
  return info;
}

// Children of `wayPoints` are added after the markers already in totalWaypoints. Their positions
// are copied once, so moving a marker later does not change the route. With no markers at all,
// _totalWaypoints keeps what it held.
void TerroristAI::start() {
  if (wayPoints.valid())
    for (engine::GameObject w : wayPoints.children())
      totalWaypoints.push_back(w);
  if (!totalWaypoints.empty()) {
    _totalWaypoints.clear();
    for (engine::GameObject w : totalWaypoints)
      _totalWaypoints.push_back(w.position());
  }
  if (muzzle.valid()) muzzle.setActive(false);
  Audios = getComponent<engine::AudioSource>();
  // Must come after Audios is fetched, because setAlert() plays its spoken line through it.
  if (canAlertOther) setAlert();
  if (auto* indicators = indicatorService()) indicators->registerTarget(gameObject(), 0);
}

// Sets player_ and PlayerTarget together; when no player is found both stay as they were.
bool TerroristAI::findPlayer() {
  auto* p = findSingle<kits::FPSPlayer>(playerSeen);
  if (!p) return false;
  player_ = p;
  PlayerTarget = p->gameObject();
  return true;
}

// Takes effect once, so a second hit or detector contact neither repeats the spoken line nor picks
// a new point. The player is looked up here for either alert behaviour, but only a follower is
// sent to a point near the player straight away.
void TerroristAI::setAlert() {
  if (isAlerted) return;
  if (Audios && !AlertDialogues.empty()) {
    int n = static_cast<int>(AlertDialogues.size());
    Audios->playOneShot(AlertDialogues[static_cast<size_t>(engine::Random::range(0, n))]);
  }
  isAlerted = true;
  if (!PlayerTarget.valid() && findPlayer() && _AlertBehave == FOLLOWER) {
    tempPose = getRandomPoint(kRandomPointRadius);
    if (agent) agent->setDestination(tempPose);
  }
}

void TerroristAI::update() {
  if (levelOver()) {
    standDown();
    return;
  }
  if (isDead) return;
  // Comes before the freeze check on purpose: FiringLanes drops a queued soldier that did not
  // report in the current frame, so one held still by a hit reaction would otherwise lose its
  // place.
  reportEngaged();
  if (holdFrozen()) return;
  // Sends the blend value left by the previous frame, as the behaviours below change StateID
  // afterwards.
  if (animator) animator->setFloat("State_ID", StateID);
  if (!isAlerted) {
    beforeAlert();
  } else if (!PlayerTarget.valid()) {
    if (findPlayer()) {
      tempPose = getRandomPoint(kRandomPointRadius);
      if (agent) agent->setDestination(tempPose);
    }
  } else if (_AlertBehave == WAYPOINTS) {
    fightFromWaypoints();
  } else if (_AlertBehave == FOLLOWER) {
    fightAsFollower();
  }
}

// Called on each frame once the level is over. Setting isAlerted makes later setAlert() calls
// return early, and clearing CanFire stops fixedUpdate() from shooting.
void TerroristAI::standDown() {
  isAlerted = true;
  doShoot(false);
  doIdle();
  if (agent) agent->setDestination(gameObject().position());
  if (muzzle.valid()) muzzle.setActive(false);
}

// Returns true when update() must skip the behaviours. `hit` holds the last trigger name, so the
// animator states must carry the same names as the triggers. At normalized time 0.85 the soldier
// still acts; at 0.95 it is held. Once the agent's speed is 0 the stop is not repeated, and
// moveAt() restores it later.
bool TerroristAI::holdFrozen() {
  bool frozen = CanFreez;
  // The last tenth of a hit reaction holds the soldier still.
  if (!frozen && animator && !hit.empty() && animator->currentStateName(0) == hit)
    frozen = animator->normalizedTime(0) > 0.9f;
  if (!frozen) return false;
  if (agent && agent->speed() != 0.f) {
    agent->setSpeed(0.f);
    agent->setVelocity(engine::Vec3(0.f));
    agent->setAcceleration(100.f);
    agent->stop();
  }
  return true;
}

// False without an agent, so such a soldier counts as having arrived.
bool TerroristAI::farFromDestination() const {
  return agent && agent->remainingAtLeast(kArrivedDistance);
}

void TerroristAI::beforeAlert() {
  if (_StartBehave == IDLE) {
    doIdle();
  } else if (_StartBehave == WALKER) {
    if (farFromDestination()) {
      doWalk();
      return;
    }
    // Waiting time builds up only while the soldier stands at its point. In the frame the wait
    // ends it still idles; doWalk() takes over once the new destination is far enough away.
    stayTimer += engine::Time::deltaTime();
    if (stayTimer >= StayTime) {
      stayTimer = 0.f;
      goToNextWaypoint();
    }
    doIdle();
  }
}

void TerroristAI::goToNextWaypoint() {
  if (_totalWaypoints.empty()) return;
  nextWaypoint();
  setDestinationIfChanged(_totalWaypoints[static_cast<size_t>(indexOfPosition)]);
}

// Alternates running and shooting: the timer advances only after arrival, and when it reaches
// ShootTime the soldier is sent on. If the next point is already within reach, it shoots on from
// where it is.
void TerroristAI::fightFromWaypoints() {
  if (farFromDestination()) {
    doRun();
    doShoot(false);
    return;
  }
  shootTimer += engine::Time::deltaTime();
  if (shootTimer < ShootTime) {
    doShoot(true);
  } else {
    shootTimer = 0.f;
    goToNextWaypoint();
  }
}

// The conditions match those under which update() reaches fightAsFollower(). Without a FiringLanes
// system lane_ is not assigned here and followers fight on their own.
void TerroristAI::reportEngaged() {
  if (!isAlerted || _AlertBehave != FOLLOWER || !PlayerTarget.valid()) return;
  if (auto* lanes = engine::currentSystem<FiringLanes>()) lanes->engage(*this);
}

// A held lane overrides everything else. Otherwise the soldier chases the player beyond
// ShootingDistance, and inside it runs to a random point near the player, shoots for ShootTime,
// then picks another point.
void TerroristAI::fightAsFollower() {
  if (lane_.held) {
    fightInLane();
    return;
  }
  const engine::Vec3 target = PlayerTarget.position();
  const float d = engine::distance(target, gameObject().position());
  if (d >= ShootingDistance) {
    doRun();
    doShoot(false);
    setDestinationIfChanged(target);
  } else if (farFromDestination()) {
    doRun();
    doShoot(false);
    // A destination other than tempPose is left over from the chase, where it was the player's own
    // position. With ShootingDistance 20, a soldier that closes from 21 to 19 swaps it for a
    // random point here; in the next frames the two agree and it keeps running there.
    if (agent && !engine::samePosition(agent->destination(), tempPose)) {
      tempPose = getRandomPoint(kRandomPointRadius);
      agent->setDestination(tempPose);
    }
  } else {
    shootTimer += engine::Time::deltaTime();
    if (shootTimer < ShootTime) {
      doShoot(true);
    } else {
      shootTimer = 0.f;
      tempPose = getRandomPoint(kRandomPointRadius);
      if (agent) agent->setDestination(tempPose);
    }
  }
}

// Measured on the ground plane, so a height difference between the place and the soldier does not
// matter. A soldier still walking to its queue is never standing in lane, however close it is.
bool TerroristAI::standsInLane() const {
  if (!lane_.queued) return false;
  const engine::Vec3 at = gameObject().position();
  return std::hypot(lane_.point.x - at.x, lane_.point.z - at.z) <= kLaneArrival;
}

// When the queue moves up, lane_.point changes, the distance test fails and the soldier runs to
// its new place. Only the front one sets CanFire, which spares the others the ray in
// fixedUpdate().
void TerroristAI::fightInLane() {
  if (!standsInLane()) {
    doRun();
    doShoot(false);
    setDestinationIfChanged(lane_.point);
  } else if (lane_.front) {
    doShoot(true);
  } else {
    doShoot(false);
    doIdle();
  }
}

void TerroristAI::fixedUpdate() {
  // CanFreez is tested here as well because update() returns early for a frozen soldier and leaves
  // CanFire at its last value.
  if (!CanFire || CanFreez) {
    if (muzzle.valid()) muzzle.setActive(false);
    return;
  }
  if (!PlayerTarget.valid() || !muzzle.valid()) return;
  const engine::Vec3 origin = muzzle.position();
  const engine::Vec3 direction =
      PlayerTarget.position() + engine::Vec3(0.f, kAimRaise, 0.f) - origin;
  auto result = engine::Physics::raycast(origin, direction, kRayLength);
  OnHit = result ? *result : engine::RaycastHit{};
  if (!result || !result->gameObject.valid() || !result->gameObject.compareTag("Player")) return;

  // Counts only steps in which the ray meets the player, and keeps its value while the view is
  // blocked. With FireRate 0.5 and a step of 0.25, the first clear step hides the muzzle flash and
  // the second fires.
  _fireRateCounter += engine::Time::fixedDeltaTime();
  if (_fireRateCounter < FireRate) {
    muzzle.setActive(false);
    return;
  }
  fire(direction);
}

void TerroristAI::fire(engine::Vec3 direction) {
  _fireRateCounter = 0.f;
  if (Audios) Audios->playOneShot(FireSound);
  muzzle.setActive(true);
  // player_ can be empty when PlayerTarget was set by something other than findPlayer(); the
  // lookup also covers a target that is a child of the player, and its result is kept for later
  // shots.
  if (!player_ && PlayerTarget.valid())
    player_ = PlayerTarget.getComponentInParent<kits::FPSPlayer>();
  if (player_) player_->applyDamage(PlayerDamageApply, {}, false);
  if (!BulletEffect.valid()) return;
  // The spread only shows in the tracer: the shot itself has already hit.
  const engine::Vec3 offset(engine::Random::range(0.f, 0.25f), engine::Random::range(0.f, 0.8f),
                            engine::Random::range(0.f, 0.25f));
  // `direction` has its full length, so the same offset matters less with distance: 0.8 upwards on
  // a level shot is about 4.6 degrees at 10 units and 2.3 at 20.
  engine::instantiate(BulletEffect, muzzle.position(), engine::lookRotation(direction + offset));
}

// Rises gradually but falls at once, because of the clamp to the target. With a step of 0.1, going
// from 0 to 2 gives 0.2, while going from 3 to 2 gives 2.9 and is cut to 2. Idle, with target 0,
// therefore takes hold in a single frame.
void TerroristAI::blendTo(float target) {
  StateID = std::lerp(StateID, target, engine::clamp01(engine::Time::deltaTime() * speedOfchange));
  StateID = std::clamp(StateID, 0.f, target);
}

void TerroristAI::turnBody(engine::Vec3 direction) {
  // A near-zero direction, such as the desired velocity of an agent at rest, gives no heading to
  // turn to.
  if (!model.valid() || engine::length(direction) < 1e-6f) return;
  const float t = engine::clamp01(2.f * engine::Time::deltaTime() * speedOfchange);
  model.setRotation(turning_(model.rotation(), facing_(direction, engine::kUp), t));
}

// Speed 0 doubles as the mark of a stopped agent, so calling this each frame costs nothing after
// the first.
void TerroristAI::stopAgent() {
  if (!agent || agent->speed() == 0.f) return;
  agent->setSpeed(0.f);
  agent->setAcceleration(100.f);
  agent->stop();
  agent->setVelocity(engine::Vec3(0.f));
}

void TerroristAI::moveAt(float speed) {
  if (!agent) return;
  // Resuming depends on the speed differing from the 0 that stopAgent() left, so walkSpeed and
  // runSpeed must not be 0.
  if (agent->speed() != speed) {
    agent->setSpeed(speed);
    agent->setAcceleration(8.f);
    agent->resume();
  }
  turnBody(agent->desiredVelocity());
}

void TerroristAI::doIdle() {
  blendTo(0.f);
  stopAgent();
}

void TerroristAI::doWalk() {
  blendTo(1.f);
  moveAt(walkSpeed);
}

void TerroristAI::doRun() {
  blendTo(2.f);
  moveAt(runSpeed);
}

// Passing false only withdraws permission to fire, so callers pair it with doRun() or doIdle() for
// the movement. Passing true also stops the agent and turns the model; the shot itself waits for
// fixedUpdate().
void TerroristAI::doShoot(bool canShoot) {
  CanFire = canShoot;
  if (!canShoot) return;
  blendTo(3.f);
  stopAgent();
  if (PlayerTarget.valid()) {
    engine::Vec3 toPlayer = PlayerTarget.position() - gameObject().position();
    // Dropping the height keeps the model upright when the player stands above or below.
    toPlayer.y = 0.f;
    turnBody(toPlayer);
  }
}

// Picks a point within `radius` of the player, or of the world origin when there is no target.
// onMesh starts as the raw point, which is the answer when the mesh offers none nearby.
engine::Vec3 TerroristAI::getRandomPoint(float radius) {
  engine::Vec3 p = engine::Random::insideUnitSphere() * radius;
  if (PlayerTarget.valid()) p += PlayerTarget.position();
  engine::Vec3 onMesh = p;
  engine::NavMeshQuery::samplePosition(p, radius, kWalkableAreaMask, onMesh);
  return onMesh;
}

void TerroristAI::nextWaypoint() {
  const int count = static_cast<int>(_totalWaypoints.size());
  if (count == 0) return;
  // In order, three waypoints run 0, 1, 2, 0. At random the current index may come up again; the
  // destination then stays the same and the soldier remains there.
  if (isRandom)
    indexOfPosition = engine::Random::range(0, count);
  else
    indexOfPosition = indexOfPosition + 1 >= count ? 0 : indexOfPosition + 1;
}

// Behaviours call this on each frame, so an unchanged target must not make the agent start its
// path again.
void TerroristAI::setDestinationIfChanged(engine::Vec3 target) {
  if (agent && !engine::samePosition(agent->destination(), target)) agent->setDestination(target);
}

void TerroristAI::ApplyDamage(float _dmg, engine::Vec3 /*_dir*/, const std::string& /*_hittedOn*/) {
  // NaN health would never reach zero: the soldier could no longer die.
  if (isDead || !std::isfinite(_dmg)) return;
  Health -= _dmg;
  if (Health <= 0.f) {
    // Runs before isDead is set; from then on the guard at the top turns further hits away, so the
    // kill is counted once.
    OnDead({});
    isDead = true;
  }
  if (!isAlerted) setAlert();
  // The upper bound is exclusive, giving "Hitted_1" to "Hitted_3". The name is stored because
  // holdFrozen() compares it with the animator's current state.
  hit = "Hitted_" + std::to_string(engine::Random::range(1, 4));
  if (animator) animator->setTrigger(hit);
}

void TerroristAI::OnDead(engine::Vec3 /*dir*/) {
  if (auto* indicators = indicatorService()) indicators->removeTarget(gameObject());
  if (GameManager* gm = GameManager::instance.get()) gm->updateTerroristKills();
  if (animator) animator->play("Dead");
  // The one-second delay leaves time for the death animation; meanwhile isDead keeps update() from
  // running a behaviour.
  engine::destroy(gameObject(), 1.f);
  deadCount = deadCount + 1;
  engine::PrefsStore::setInt("DeadEnimies", deadCount);
}

}  // namespace game
