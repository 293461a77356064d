// A character that reads narrow-phase answers back from its last move must move exactly as one
// that asks Bullet every time: two identical worlds, the same seeded moves, compared bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "engine/core/shortcuts.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60.f;

Pose at(Vec3 p, Quat q = identityQuat(), Vec3 scale = Vec3(1.f)) {
  return Pose{p, q, scale};
}

// Ground, steps below and above the step offset, walkable and steep slopes, walls, a ledge, a
// pillar, a ball, a trigger and a mesh ramp, plus a box that code moves about and one whose
// scale changes.
struct Scene {
  PhysicsWorld world;
  ColliderId hero, mover, grower;

  explicit Scene(bool reuse) {
    world.addCollider(ShapeDesc::box({12, 0.5f, 12}), at({0, -0.5f, 0}));
    world.addCollider(ShapeDesc::box({1, 0.075f, 1}), at({3, 0.075f, 0}));
    world.addCollider(ShapeDesc::box({1, 0.14f, 1}), at({3, 0.14f, 2.5f}));
    world.addCollider(ShapeDesc::box({1, 0.225f, 1}), at({3, 0.225f, -2.5f}));
    for (float deg : {25.f, 60.f})
      world.addCollider(ShapeDesc::box({1.5f, 0.25f, 3}),
                        at({deg < 45.f ? -4.f : -7.f, 0.8f, 0}, angleAxis(-deg, kRight)));
    world.addCollider(ShapeDesc::box({0.25f, 1.5f, 4}), at({6, 1.5f, 0}));
    world.addCollider(ShapeDesc::box({4, 1.5f, 0.25f}), at({0, 1.5f, 6}));
    world.addCollider(ShapeDesc::box({2, 0.6f, 1.5f}), at({0, 0.6f, -5}));  // ledge
    world.addCollider(ShapeDesc::capsule(0.4f, 3.f), at({-2, 1.5f, 3}));
    world.addCollider(ShapeDesc::sphere(0.7f), at({2, 0.3f, 4}));
    world.addCollider(ShapeDesc::box({1, 1, 1}), at({-2, 1, -2}), {.isTrigger = true});
    auto ramp = std::make_shared<TriangleMesh>();
    ramp->vertices = {{-9, 0, -4}, {-7, 0, -4}, {-9, 1, -8}, {-7, 1, -8}};
    ramp->indices = {0, 1, 2, 1, 3, 2};
    world.addCollider(ShapeDesc::triangleMesh(ramp), at({0, 0, 0}));
    mover = world.addCollider(ShapeDesc::box({0.5f, 0.8f, 0.5f}), at({5, 0.8f, 5}),
                              {.motion = Motion::Kinematic});
    grower = world.addCollider(ShapeDesc::box({0.5f, 0.2f, 0.5f}), at({-4, 0.2f, 4}));
    hero = world.addCollider(ShapeDesc::capsule(0.5f, 2.f, {0, 1, 0}), at({0, 0.1f, 0}),
                             {.motion = Motion::Character});
    world.setCharacterSettings(hero, CharacterSettings{0.3f, 45.f, 0.02f, reuse});
  }
};

uint32_t bits(float f) {
  return std::bit_cast<uint32_t>(f);
}

struct Driver {
  std::mt19937 rng{20261224};
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() >> 8) / 16777216.f;
  }
};

TEST(CharacterMemo, MovesBitForBitAsWithoutIt) {
  Scene fast(true), exact(false);
  Driver d;
  Vec3 wish(0.f);
  float fallSpeed = 0.f;
  int left = 0, reused = 0, exactReused = 0;
  Pose overlapHero = at({0, 0.1f, 0});
  Vec3 overlapMover(0, 0.8f, 0.5f);
  for (int move = 0; move < 4000; ++move) {
    if (left-- <= 0) {
      left = 5 + static_cast<int>(d.rng() % 60);
      switch (d.rng() % 7) {
        case 0:
        case 1:
        case 2:  // standing still, as most frames do
          wish = Vec3(0.f);
          break;
        case 3:
        case 4: {
          float a = d.uniform(0.f, 6.2832f);
          wish = Vec3(std::sin(a), 0, std::cos(a)) * d.uniform(0.5f, 7.f);
          break;
        }
        case 5:  // jump
          fallSpeed = -d.uniform(3.f, 8.f);
          break;
        default: {  // dropped somewhere, to fall onto whatever is below
          Pose p = at({d.uniform(-8, 8), d.uniform(0, 3), d.uniform(-8, 8)});
          fast.world.setPose(fast.hero, p);
          exact.world.setPose(exact.hero, p);
        }
      }
    }
    // Something moves next to (or into) the character, sometimes back where it was; now and then
    // both go back to where they once overlapped, so the same push-out is asked again.
    if (move % 23 == 0) {
      Pose hero = fast.world.pose(fast.hero);
      Vec3 p;
      switch (d.rng() % 4) {
        case 0:
          p = Vec3(5, 0.8f, 5);
          break;
        case 1:
          hero = overlapHero;
          p = overlapMover;
          fast.world.setPose(fast.hero, hero);
          exact.world.setPose(exact.hero, hero);
          break;
        default:
          p = hero.position + Vec3(d.uniform(-1.2f, 1.2f), 0.8f, d.uniform(-1.2f, 1.2f));
          overlapHero = hero;
          overlapMover = p;
      }
      fast.world.setPose(fast.mover, at(p));
      exact.world.setPose(exact.mover, at(p));
    }
    if (move % 41 == 0) {
      Pose p = at({-4, 0.2f, 4}, identityQuat(), Vec3(d.rng() % 2 ? 1.f : 1.6f));
      fast.world.setPose(fast.grower, p);
      exact.world.setPose(exact.grower, p);
    }
    fallSpeed = fast.world.isGrounded(fast.hero) ? 1.f : fallSpeed + 20.f * kDt;
    Vec3 displacement = wish * kDt - kUp * fallSpeed * kDt;
    MoveResult a = fast.world.moveCharacter(fast.hero, displacement);
    MoveResult b = exact.world.moveCharacter(exact.hero, displacement);
    reused += a.reusedAnswers;
    exactReused += b.reusedAnswers;
    Vec3 pa = fast.world.pose(fast.hero).position, pb = exact.world.pose(exact.hero).position;
    for (int k = 0; k < 3; ++k) {
      ASSERT_EQ(bits(a.moved[k]), bits(b.moved[k])) << "move " << move << " axis " << k;
      ASSERT_EQ(bits(pa[k]), bits(pb[k])) << "move " << move << " axis " << k;
    }
    ASSERT_EQ(a.grounded, b.grounded) << "move " << move;
    ASSERT_EQ(a.hitSides, b.hitSides) << "move " << move;
    ASSERT_EQ(a.hitAbove, b.hitAbove) << "move " << move;
    ASSERT_EQ(a.hitBelow, b.hitBelow) << "move " << move;
    if (pa.y < -5.f) {
      fast.world.setPose(fast.hero, at({0, 1, 0}));
      exact.world.setPose(exact.hero, at({0, 1, 0}));
    }
    fast.world.step(kDt);
    exact.world.step(kDt);
  }
  EXPECT_EQ(exactReused, 0);
  // Most moves stand still or lean on a wall: their answers come back (unless the memo is off).
  if (shortcutOn(Shortcut::CharacterMemo)) {
    EXPECT_GT(reused, 2000);
  }
}

}  // namespace
}  // namespace engine
