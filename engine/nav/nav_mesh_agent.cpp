/*
 * Keeps an agent's wanted settings, destination and stopped state on the component and passes them
 * on to the crowd the NavSystem has it in, if there is one. Enabling hands the agent to the system
 * and disabling takes it out. The crowd is looked up afresh on each call and not cached here.
 * Queries and movement calls log once and return a neutral value without a crowd, while settings,
 * stop and resume are stored silently.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_system.h"

namespace engine {

namespace {
NavSystem* navSystem() {
  return Engine::current().system<NavSystem>();
}
}  // namespace

// The description is built on the first call and kept in a function-local static, so later calls
// return the same object.
const ClassInfo& NavMeshAgent::staticClassInfo() {
  static const auto info = describeClass<NavMeshAgent, Component>("NavMeshAgent", [](auto& c) {
    c.getter("destination", [](const NavMeshAgent& a) { return a.destination(); });
    c.getter("remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); });
    c.getter("speed", [](const NavMeshAgent& a) { return a.speed(); });
    c.getter("isStopped", [](const NavMeshAgent& a) { return a.isStopped(); });
    c.getter("velocity", [](const NavMeshAgent& a) { return a.velocity(); });
    c.op("Stop", &NavMeshAgent::stop);
    c.op("Resume", &NavMeshAgent::resume);
    c.op("SetSpeed", &NavMeshAgent::setSpeed);
  });
  return info;
}

// Null means the caller must fall back to its neutral answer. The message tells a missing system
// from an agent that is in no crowd.
NavCrowd* NavMeshAgent::live(const char* use) const {
  NavSystem* s = navSystem();
  NavCrowd* c = s ? s->crowdOf(*this) : nullptr;
  if (!c) {
    // Keyed by the call alone: a level without a mesh shows once, not once per soldier.
    logOnce(std::string("NavMeshAgent:") + use,
            "NavMeshAgent on '" + objectPathOrNull(gameObject()) + "': " + use +
                (s ? " while not on a navmesh (the scene has none, or the agent is disabled)"
                   : " without a NavSystem in the engine"));
  }
  return c;
}

// Asks without going through live, so testing for a mesh logs nothing.
bool NavMeshAgent::isOnNavMesh() const {
  NavSystem* s = navSystem();
  return s && s->crowdOf(*this);
}

bool NavMeshAgent::setDestination(Vec3 target) {
  if (!NavCrowd::usablePoint(target)) {
    logOnce("NavMeshAgent:bad target", "NavMeshAgent on '" + objectPathOrNull(gameObject()) +
                                           "': setDestination to a point that is not finite or "
                                           "lies far outside the world; ignored");
    return false;
  }
  // Stored before the crowd is looked up, so the target is remembered even when this returns false
  // for want of a crowd or a path. Only a refused point leaves the earlier destination in place.
  destination_ = target;
  hasDestination_ = true;
  NavCrowd* c = live("setDestination");
  return c && c->setDestination(agent_, target);
}

float NavMeshAgent::remainingDistance() const {
  NavCrowd* c = live("remainingDistance");
  return c ? c->remainingDistance(agent_) : 0.f;
}

bool NavMeshAgent::remainingAtLeast(float d) const {
  NavCrowd* c = live("remainingDistance");
  // Without a crowd the distance counts as 0, matching remainingDistance: asking for 2 gives
  // false, asking for 0 gives true.
  return c ? c->remainingAtLeast(agent_, d) : 0.f >= d;
}

// False without a crowd, even though remainingDistance reads 0 then, so a zero distance alone does
// not mean arrival.
bool NavMeshAgent::hasArrived() const {
  NavCrowd* c = live("hasArrived");
  return c && c->hasArrived(agent_);
}

Vec3 NavMeshAgent::desiredVelocity() const {
  NavCrowd* c = live("desiredVelocity");
  return c ? c->desiredVelocity(agent_) : Vec3(0.f);
}

Vec3 NavMeshAgent::velocity() const {
  NavCrowd* c = live("velocity");
  return c ? c->velocity(agent_) : Vec3(0.f);
}

void NavMeshAgent::setVelocity(Vec3 velocity) {
  // Unlike speed or acceleration, the velocity is not kept on the component; without a crowd it is
  // dropped.
  if (NavCrowd* c = live("setVelocity")) c->setVelocity(agent_, velocity);
}

bool NavMeshAgent::warp(Vec3 position) {
  NavCrowd* c = live("warp");
  if (!c || !c->warp(agent_, position)) return false;
  // Reads the position back because the crowd snaps to the mesh: the object goes to the snapped
  // point, not to the one passed in. When the warp fails the object is not moved.
  gameObject().setPosition(c->position(agent_));
  return true;
}

void NavMeshAgent::stop() {
  // The flag is set whether or not a crowd is found, so the wish to stand still is kept on the
  // component.
  stopped_ = true;
  if (NavSystem* s = navSystem())
    if (NavCrowd* c = s->crowdOf(*this)) c->stop(agent_);
}

void NavMeshAgent::resume() {
  stopped_ = false;
  if (NavSystem* s = navSystem())
    if (NavCrowd* c = s->crowdOf(*this)) c->resume(agent_);
}

// Settings may be given before the agent joins a crowd, so they do not log. Values the crowd
// would refuse leave the setting as it was.
void NavMeshAgent::setSpeed(float speed) {
  if (!NavCrowd::usableRate(speed)) return;
  params_.speed = speed;
  // The stored value is already updated; a live agent also gets it at once.
  if (NavSystem* s = navSystem())
    if (NavCrowd* c = s->crowdOf(*this)) c->setSpeed(agent_, speed);
}

void NavMeshAgent::setAcceleration(float acceleration) {
  if (!NavCrowd::usableRate(acceleration)) return;
  params_.acceleration = acceleration;
  if (NavSystem* s = navSystem())
    if (NavCrowd* c = s->crowdOf(*this)) c->setAcceleration(agent_, acceleration);
}

void NavMeshAgent::setStoppingDistance(float distance) {
  params_.stoppingDistance = distance;
  if (NavSystem* s = navSystem())
    if (NavCrowd* c = s->crowdOf(*this)) c->setStoppingDistance(agent_, distance);
}

void NavMeshAgent::setRadius(float radius) {
  if (!NavCrowd::usableRate(radius)) return;
  params_.radius = radius;
  // NavCrowd has setters for speed and acceleration but none for radius or height, so changing
  // either size goes through recreate.
  if (NavSystem* s = navSystem()) s->recreate(*this);
}

void NavMeshAgent::setHeight(float height) {
  if (!NavCrowd::usableRate(height)) return;
  params_.height = height;
  if (NavSystem* s = navSystem()) s->recreate(*this);
}

void NavMeshAgent::onEnable() {
  if (NavSystem* s = navSystem()) {
    s->add(*this);
  } else {
    // The key is the same for all agents, so a missing system is reported once, not per agent.
    logOnce("NavMeshAgent:no system", "NavMeshAgent: no NavSystem in the engine; agents hold");
  }
}

// Counterpart of onEnable; with no system there is nothing to leave and nothing is logged.
void NavMeshAgent::onDisable() {
  if (NavSystem* s = navSystem()) s->remove(*this);
}

}  // namespace engine
