// An upright capsule moved only by move(): sweeps against solid colliders, slides along walls,
// climbs steps and keeps to walkable slopes, then moves its object. No gravity of its own: the
// caller adds its fall to the displacement.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

enum CollisionFlags : unsigned {
  kCollidedNone = 0,
  kCollidedSides = 1u << 0,
  kCollidedAbove = 1u << 1,
  kCollidedBelow = 1u << 2,
};

class CharacterController : public Collider {
  COMMANDO_CLASS(CharacterController)
 public:
  float radius = 0.5f;
  float height = 2.f;
  Vec3 center{0.f, 1.f, 0.f};
  float stepOffset = 0.3f;
  float slopeLimit = 45.f;  // degrees from horizontal

  ShapeDesc shape() const override { return ShapeDesc::capsule(radius, height, center); }
  // Returns CollisionFlags bits; without a physics system it moves nothing.
  unsigned move(Vec3 displacement);
  bool isGrounded() const;

 protected:
  Motion baseMotion() const override { return Motion::Character; }
};

}  // namespace engine
