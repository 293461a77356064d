/*
 * Turns a requested displacement into a sweep in the physics world, then applies the distance
 * really travelled to the game object. Pending colliders and this one are brought up to date
 * first, because the sweep sees only what the world holds. Grounded state lives in the world and
 * is only read here.
 */
#include "engine/physics/character_controller_component.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace engine {

const ClassInfo& CharacterController::staticClassInfo() {
  static const auto info =
      describeClass<CharacterController, Collider>("CharacterController", [](auto& c) {
        c.field("radius", &CharacterController::radius);
        c.field("height", &CharacterController::height);
        c.field("center", &CharacterController::center);
        c.field("stepOffset", &CharacterController::stepOffset);
        c.field("slopeLimit", &CharacterController::slopeLimit);
        c.getter("isGrounded", [](const CharacterController& x) { return x.isGrounded(); });
      });
  return info;
}

unsigned CharacterController::move(Vec3 displacement) {
  PhysicsSystem* s = currentSystem<PhysicsSystem>();
  if (!s || !isActiveAndEnabled()) return kCollidedNone;
  // Scenery built this frame must already block the sweep.
  s->buildPending();
  s->syncOne(*this);
  if (!colliderId()) return kCollidedNone;
  PhysicsWorld& w = s->world();
  // Handed over on every move, so a changed stepOffset or slopeLimit counts from the next one.
  w.setCharacterSettings(colliderId(), CharacterSettings{stepOffset, slopeLimit, 0.02f});
  MoveResult r = w.moveCharacter(colliderId(), displacement);
  GameObject o = gameObject();
  // The travelled distance can be nonzero even for a zero displacement, when the capsule was
  // pushed out of an overlap.
  o.setPosition(o.position() + r.moved);
  // The world already holds the new pose; skip copying it back in.
  syncedVersion_ = o.transformVersion();
  unsigned flags = kCollidedNone;
  // Bits combine: brushing a wall and then landing gives 1 | 4 = 5.
  if (r.hitSides) flags |= kCollidedSides;
  if (r.hitAbove) flags |= kCollidedAbove;
  if (r.hitBelow) flags |= kCollidedBelow;
  return flags;
}

bool CharacterController::isGrounded() const {
  PhysicsSystem* s = currentSystem<PhysicsSystem>();
  return s && s->world().isGrounded(colliderId());
}

}  // namespace engine
