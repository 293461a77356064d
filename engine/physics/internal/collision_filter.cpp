/*
 * Filters pairs in two stages: PairFilter judges layers and motion types when bounding boxes
 * overlap, then EngineDispatcher decides whether an accepted pair needs testing now, passing over
 * solid pairs where both sleep.
 */
#include "engine/physics/internal/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!layersCollide(layerOfGroup(a->m_collisionFilterGroup),
                     layerOfGroup(b->m_collisionFilterGroup))) {
    return false;
  }
  const auto* objA = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* objB = static_cast<const btCollisionObject*>(b->m_clientObject);
  bool triggerA = !objA->hasContactResponse();
  bool triggerB = !objB->hasContactResponse();
  if (triggerA && triggerB) return false;
  // Must precede the trigger rule below: it also drops a static trigger against a static solid,
  // while a kinematic trigger goes through.
  if (objA->isStaticObject() && objB->isStaticObject()) return false;
  if (triggerA || triggerB) return true;
  // Solid pairs without a simulated body have nothing to resolve and no event to give.
  return !objA->isStaticOrKinematicObject() || !objB->isStaticOrKinematicObject();
}

// Writes both halves of the matrix so the order of a pair never matters. Layers must be 0 to 31.
void PairFilter::setLayerCollision(int a, int b, bool collide) {
  if (collide) {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  } else {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  }
}

bool EngineDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
  if (!trigger && !a->isActive() && !b->isActive()) return false;
  return a->checkCollideWith(b);
}

}  // namespace engine
