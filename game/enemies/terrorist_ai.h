// One enemy soldier: stands or patrols until alerted, then runs between waypoints or chases the
// player, and fires from the muzzle in the physics step. Owns its health, hit reactions and death,
// and reports each kill to the level's GameManager. Lives on the root of the soldier's tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip_ref.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/last_answer.h"
#include "engine/core/math.h"
#include "engine/physics/physics_system.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace kits {
class FPSPlayer;
}

namespace game {

class TerroristAI : public engine::Component {
  COMMANDO_CLASS(TerroristAI)
 public:
  enum StartBehave : int32_t { IDLE = 0, WALKER = 1 };
  enum AlertBehave : int32_t { WAYPOINTS = 0, FOLLOWER = 1 };

  // Agent distance left at which a soldier counts as arrived (below) or on its way (at or above).
  static constexpr float kArrivedDistance = 7.f;
  static constexpr float kRandomPointRadius = 5.f;
  // A soldier this near its firing-lane place (metres, on the ground) stands in it.
  static constexpr float kLaneArrival = 0.5f;

  // Where the firing lanes (firing_lanes.h) put this soldier; held is false outside them. A
  // soldier given a lane walks to the end of its queue and joins it there.
  struct LanePlace {
    bool held = false;
    bool queued = false;  // in the queue; before that, on its way to the end of it
    bool front = false;   // fires; the others queue behind it
    int lane = 0;
    engine::Vec3 point{0.f};  // its place in the queue, or the end of the queue it walks to
  };
  const LanePlace& lanePlace() const { return lane_; }
  // Stands in its firing-lane queue.
  bool standsInLane() const;

  engine::Ref<engine::NavMeshAgent> agent;
  engine::GameObject model;     // turned toward the walk or aim direction
  engine::GameObject gunModel;  // not read
  engine::GameObject muzzle;    // origin of every shot; shown while a shot flashes
  engine::Template BulletEffect;
  engine::Ref<engine::Animator> animator;
  engine::GameObject wayPoints;  // its children, in order, are the patrol waypoints
  std::vector<engine::GameObject> totalWaypoints;
  std::vector<engine::Vec3> _totalWaypoints;  // captured once at start
  bool CanFreez = false;
  StartBehave _StartBehave = IDLE;
  AlertBehave _AlertBehave = WAYPOINTS;
  bool isAlerted = false;
  bool canAlertOther = false;
  float StayTime = 5.f;          // seconds at a waypoint while patrolling
  float ShootingDistance = 5.f;  // a follower fights below this distance to the player
  float ShootTime = 3.f;         // seconds fired from one spot
  float FireRate = 0.3f;         // seconds of line of fire between shots
  float ReloadTime = 5.f;
  float _fireRateCounter = 0.f;
  float _reloadCounter = 0.f;
  float Health = 100.f;
  bool isDead = false;
  engine::GameObject PlayerTarget;
  float StateID = 0.f;  // locomotion blend: 0 idle, 1 walk, 2 run, 3 fire
  float speedOfchange = 2.f;
  float walkSpeed = 1.5f;  // units per second
  float runSpeed = 3.5f;
  int32_t deadCount = 0;
  float PlayerDamageApply = 3.5f;  // per shot
  bool CanFire = false;
  engine::RaycastHit OnHit;  // last firing ray; gameObject null when it hit nothing
  engine::AudioClipRef FireSound;
  std::vector<engine::AudioClipRef> AlertDialogues;
  engine::Ref<engine::AudioSource> Audios;
  engine::Vec3 dir1{0.f};
  float pointFinder = 0.f;
  engine::GameObject DeadBody;
  float hitForce = 25.f;
  bool isRandom = false;
  int32_t indexOfPosition = 0;
  float shootTimer = 0.f;
  float stayTimer = 0.f;
  std::string hit;  // last hit-reaction trigger, "Hitted_1".."Hitted_3"
  engine::Vec3 tempPose{0.f};

  void setAlert();
  bool getAlert() const { return isAlerted; }
  bool canAlertOthers() const { return canAlertOther; }
  void setFreez(bool value) { CanFreez = value; }
  void ApplyDamage(float _dmg, engine::Vec3 _dir, const std::string& _hittedOn);
  void OnDead(engine::Vec3 dir);
  // A navmesh point near the player (the drawn point itself when none is within radius).
  engine::Vec3 getRandomPoint(float radius);
  void doIdle();
  void doWalk();
  void doRun();
  void doShoot(bool canShoot);
  void doReload() {}

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  // The steps of a frame: the level is over; a hit reaction or CanFreez holds the soldier; its
  // behaviour before the alert; its fight, by _AlertBehave.
  void standDown();
  bool holdFrozen();  // true when frozen this frame
  void beforeAlert();
  void fightFromWaypoints();
  void fightAsFollower();
  void fightInLane();
  void reportEngaged();
  // Whether the agent's path still runs kArrivedDistance or more: read only where a branch needs
  // it.
  bool farFromDestination() const;
  void goToNextWaypoint();
  // Moves StateID toward target: smoothly up, at once down.
  void blendTo(float target);
  void turnBody(engine::Vec3 direction);
  void stopAgent();
  void moveAt(float speed);
  void nextWaypoint();
  void setDestinationIfChanged(engine::Vec3 target);
  // Looks the player up in the scene; false when there is none.
  bool findPlayer();
  void fire(engine::Vec3 direction);

  engine::Ref<kits::FPSPlayer> player_;
  friend class FiringLanes;
  LanePlace lane_;
  uint64_t laneFrame_ = 0;  // the frame this soldier last engaged in
  // A soldier that stands and aims turns by the same numbers frame after frame.
  engine::LastAnswer<engine::Quat, engine::Vec3, engine::Vec3> facing_{&engine::lookRotation};
  engine::LastAnswer<engine::Quat, engine::Quat, engine::Quat, float> turning_{
      &engine::slerpClamped};
};

}  // namespace game
