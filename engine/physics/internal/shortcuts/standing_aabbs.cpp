#include "engine/physics/internal/shortcuts/standing_aabbs.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/same_bits.h"

namespace engine {

COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/standing_aabbs.cpp");

namespace {

// Static and kinematic objects get a box from their transform alone; a dynamic one's also covers
// its last transform.
bool standsAlone(const btCollisionObject& object) {
  return object.isStaticOrKinematicObject() && object.getUserIndex() >= 0;
}

// The proxy's stage lists, as btDbvtBroadphase keeps them.
void unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
  if (proxy->links[0])
    proxy->links[0]->links[1] = proxy->links[1];
  else
    list = proxy->links[1];
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void pushFront(btDbvtProxy* proxy, btDbvtProxy*& list) {
  proxy->links[0] = nullptr;
  proxy->links[1] = list;
  if (list) list->links[0] = proxy;
  list = proxy;
}

}  // namespace

void StandingAabbs::remember(const btCollisionObject& object) {
  if (!standsAlone(object)) return;
  auto index = static_cast<std::size_t>(object.getUserIndex());
  if (index >= entries_.size()) entries_.resize(index + 1);
  Entry& e = entries_[index];
  const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
  // A box too large for Bullet is not handed to the broadphase; the object is switched off.
  e.valid = proxy && object.getActivationState() != DISABLE_SIMULATION;
  if (!e.valid) return;
  e.proxyId = proxy->m_uniqueId;
  e.revision = object.getUpdateRevisionInternal();
  e.shape = object.getCollisionShape();
  e.threshold = gContactBreakingThreshold;
  e.transform = object.getWorldTransform();
  e.min = proxy->m_aabbMin;
  e.max = proxy->m_aabbMax;
}

bool StandingAabbs::replay(btDbvtBroadphase& broadphase, btCollisionObject& object) const {
  if (!standsAlone(object)) return false;
  auto index = static_cast<std::size_t>(object.getUserIndex());
  if (index >= entries_.size()) return false;
  const Entry& e = entries_[index];
  auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  if (!e.valid || !proxy || proxy->m_uniqueId != e.proxyId ||
      object.getUpdateRevisionInternal() != e.revision || object.getCollisionShape() != e.shape ||
      !sameBits(gContactBreakingThreshold, e.threshold) ||
      !sameBits(object.getWorldTransform(), e.transform) || !sameBits(proxy->m_aabbMin, e.min) ||
      !sameBits(proxy->m_aabbMax, e.max)) {
    return false;
  }
  // A proxy in the fixed set moves back to the dynamic one; a box outside its leaf would move the
  // leaf. Both change the tree, so Bullet does them.
  if (proxy->stage == btDbvtBroadphase::STAGECOUNT ||
      !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(e.min, e.max))) {
    return false;
  }
  // Bullet's size check on the box, which it passed when remembered.
  if (!object.isStaticObject() && !((e.max - e.min).length2() < btScalar(1e12))) return false;
  ++broadphase.m_updates_call;
  unlink(proxy, broadphase.m_stageRoots[proxy->stage]);
  proxy->stage = broadphase.m_stageCurrent;
  pushFront(proxy, broadphase.m_stageRoots[broadphase.m_stageCurrent]);
  return true;
}

}  // namespace engine
