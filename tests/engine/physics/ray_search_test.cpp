// Ray queries through the solid colliders' own tree must answer exactly as the search through
// Bullet's broadphase: two worlds given the same seeded run, compared ray by ray, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

Pose at(Vec3 p, Quat q = identityQuat(), Vec3 scale = Vec3(1.f)) {
  return Pose{p, q, scale};
}

bool sameHit(const std::optional<RayHit>& a, const std::optional<RayHit>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  const float x[] = {a->point.x,  a->point.y,  a->point.z, a->normal.x,
                     a->normal.y, a->normal.z, a->distance};
  const float y[] = {b->point.x,  b->point.y,  b->point.z, b->normal.x,
                     b->normal.y, b->normal.z, b->distance};
  return std::memcmp(x, y, sizeof x) == 0 && a->collider == b->collider &&
         a->userData == b->userData;
}

// The same calls on both worlds; ids must come back the same.
struct Twins {
  PhysicsWorld tree, full;
  Twins() { full.setRaySearch(RaySearch::Broadphase); }

  template <typename F>
  auto both(F f) {
    auto a = f(tree);
    auto b = f(full);
    EXPECT_EQ(a, b);
    return a;
  }
  ColliderId add(const ShapeDesc& s, const Pose& p, const ColliderOptions& o = {}) {
    return both([&](PhysicsWorld& w) { return w.addCollider(s, p, o); });
  }
  void act(const auto& f) {
    f(tree);
    f(full);
  }
};

// A soldier: body capsule, head ball and a detector sphere metres wide, all kinematic; some stand
// doubled, two identical colliders in one place, so the search's order among ties shows.
struct Soldier {
  ColliderId body, head, detector, twin;
  Vec3 place;
};

// A packed crowd of soldiers shuffling, teleported, turned to triggers and back, moved between
// layers, switched off and on, killed and replaced in reused slots; balls thrown as rigid bodies
// (which Bullet moves after setting their boxes) and later stopped; a box that changes scale; a
// character walking through; floor, walls and a mesh ramp. Between changes and steps, rays from
// inside and outside the crowd, short and long, with several masks.
TEST(RaySearch, SolidTreeAnswersAsTheBroadphaseSearchBitForBit) {
  std::mt19937 rng(20261224);
  std::uniform_real_distribution<float> u(0.f, 1.f), s(-1.f, 1.f);
  Twins w;
  w.add(ShapeDesc::box({30.f, 0.5f, 30.f}), at({0, -0.5f, 0}));
  w.add(ShapeDesc::box({0.25f, 2.f, 6.f}), at({7, 2, 0}));
  w.add(ShapeDesc::box({6.f, 2.f, 0.25f}), at({0, 2, -7}, angleAxis(10.f, kUp)));
  auto ramp = std::make_shared<TriangleMesh>();
  ramp->vertices = {{-9, 0, -4}, {-5, 0, -4}, {-9, 2, 4}, {-5, 2, 4}};
  ramp->indices = {0, 1, 2, 1, 3, 2};
  w.add(ShapeDesc::triangleMesh(ramp), at({0, 0, 0}));
  const ColliderId grower =
      w.add(ShapeDesc::box({0.5f, 0.5f, 0.5f}), at({3, 0.5f, 3}), {.motion = Motion::Kinematic});
  const ColliderId hero = w.add(ShapeDesc::capsule(0.5f, 2.f, {0, 1, 0}), at({-6, 0.05f, 0}),
                                {.motion = Motion::Character});

  const ColliderOptions kinematic{.motion = Motion::Kinematic};
  auto spot = [&] { return Vec3(8.f * s(rng), 0.f, 8.f * s(rng)); };
  auto place = [&](Soldier& m, Vec3 p) {
    m.place = p;
    w.act([&](PhysicsWorld& x) {
      x.setPose(m.body, at(p + Vec3(0, 0.9f, 0)));
      x.setPose(m.head, at(p + Vec3(0, 1.9f, 0)));
      x.setPose(m.detector, at(p + Vec3(0, 1.f, 0)));
      if (m.twin) x.setPose(m.twin, at(p + Vec3(0, 0.9f, 0)));
    });
  };
  int made = 0;
  auto enlist = [&] {
    Soldier m;
    m.place = spot();
    m.body = w.add(ShapeDesc::capsule(0.35f, 1.8f), at(m.place + Vec3(0, 0.9f, 0)), kinematic);
    m.head = w.add(ShapeDesc::sphere(0.2f), at(m.place + Vec3(0, 1.9f, 0)), kinematic);
    m.detector = w.add(ShapeDesc::sphere(4.f), at(m.place + Vec3(0, 1.f, 0)),
                       {.isTrigger = true, .motion = Motion::Kinematic});
    if (made++ % 6 == 0)
      m.twin = w.add(ShapeDesc::capsule(0.35f, 1.8f), at(m.place + Vec3(0, 0.9f, 0)), kinematic);
    return m;
  };
  std::vector<Soldier> crowd;
  for (int i = 0; i < 80; ++i)
    crowd.push_back(enlist());
  std::vector<ColliderId> balls;

  int rays = 0, hits = 0, onTwins = 0, onBalls = 0, fromInside = 0;
  auto fire = [&](int count) {
    for (int r = 0; r < count; ++r) {
      const Soldier& m = crowd[rng() % crowd.size()];
      Vec3 target(4.f * s(rng), 1.3f + s(rng), 4.f * s(rng));
      // From the muzzle, just ahead of the body, or from inside it now and then.
      const Vec3 ahead = glm::normalize(Vec3(target.x - m.place.x, 0.f, target.z - m.place.z));
      Vec3 origin = m.place + Vec3(0, 1.3f + 0.3f * s(rng), 0) + ahead * (r % 6 ? 0.45f : 0.1f);
      if (r % 5 == 0) origin = Vec3(12.f * s(rng), 0.5f + 3.f * u(rng), 12.f * s(rng));
      if (r % 9 == 0) target = origin + Vec3(s(rng), -1.f, s(rng));  // down at the floor
      if (r % 7 == 0 && !balls.empty()) {  // where a ball stood when its box was last set
        target =
            w.tree.pose(balls[rng() % balls.size()]).position + 0.1f * Vec3(s(rng), s(rng), s(rng));
        origin = target + Vec3(4.f * s(rng), 2.f * u(rng), 4.f * s(rng));
      }
      const float maxDistance = r % 4 == 0 ? 0.5f + 6.f * u(rng) : 100.f;
      const uint32_t masks[] = {kDefaultRaycastMask, kAllLayers, 1u << 0, ~(1u << 3)};
      const uint32_t mask = masks[rng() % 4];
      const Vec3 direction = (target - origin) * (r % 3 == 0 ? 0.25f : 1.f);
      const auto a = w.tree.raycast(origin, direction, maxDistance, mask);
      const auto b = w.full.raycast(origin, direction, maxDistance, mask);
      ASSERT_TRUE(sameHit(a, b)) << "ray " << rays;
      ++rays;
      if (!a) continue;
      ++hits;
      fromInside += a->distance == 0.f;
      for (const Soldier& t : crowd)
        onTwins += t.twin && (a->collider == t.twin || a->collider == t.body);
      for (ColliderId ball : balls)
        onBalls += a->collider == ball;
    }
  };

  for (int stepIndex = 0; stepIndex < 240; ++stepIndex) {
    for (Soldier& m : crowd) {
      if (u(rng) < 0.5f) place(m, m.place + Vec3(0.05f * s(rng), 0.f, 0.05f * s(rng)));
      if (u(rng) < 0.01f) place(m, spot());
    }
    fire(10);
    Soldier& m = crowd[rng() % crowd.size()];
    switch (stepIndex % 8) {
      case 0:
        w.act([&](PhysicsWorld& x) { x.setTrigger(m.body, !x.isTrigger(m.body)); });
        break;
      case 1: {
        const int layers[] = {0, 3, kIgnoreRaycastLayer};
        const int layer = layers[rng() % 3];
        w.act([&](PhysicsWorld& x) { x.setLayer(m.head, layer); });
        break;
      }
      case 2:
        w.act([&](PhysicsWorld& x) { x.setEnabled(m.body, !x.isEnabled(m.body)); });
        break;
      case 3:
        w.act([&](PhysicsWorld& x) {
          x.removeCollider(m.body);
          x.removeCollider(m.head);
          x.removeCollider(m.detector);
          x.removeCollider(m.twin);
        });
        m = enlist();
        break;
      case 4: {
        const Vec3 from = m.place + Vec3(0, 2.5f, 0);
        const Vec3 velocity(2.f * s(rng), 2.f * u(rng), 2.f * s(rng));
        const ColliderId ball = w.add(ShapeDesc::sphere(0.15f + 0.2f * u(rng)), at(from));
        w.both([&](PhysicsWorld& x) { return x.makeDynamic(ball, 1.f); });
        w.act([&](PhysicsWorld& x) { x.setVelocity(ball, velocity); });
        balls.push_back(ball);
        break;
      }
      case 5:
        if (balls.size() > 3) w.act([&](PhysicsWorld& x) { x.makeKinematic(balls.front()); });
        if (balls.size() > 6) {
          w.act([&](PhysicsWorld& x) { x.removeCollider(balls.front()); });
          balls.erase(balls.begin());
        }
        break;
      case 6: {
        const Vec3 scale(0.5f + u(rng), 0.5f + u(rng), 0.5f + u(rng));
        w.act([&](PhysicsWorld& x) { x.setPose(grower, at({3, 0.5f, 3}, identityQuat(), scale)); });
        break;
      }
      default:  // one detector turns solid for a while
        w.act([&](PhysicsWorld& x) {
          x.setTrigger(crowd.back().detector, !x.isTrigger(crowd.back().detector));
        });
        break;
    }
    const Vec3 walk(0.08f * std::sin(stepIndex * 0.05f), -0.02f, 0.08f);
    w.act([&](PhysicsWorld& x) { x.moveCharacter(hero, walk); });
    fire(10);
    w.act([&](PhysicsWorld& x) { x.step(0.02f); });
    fire(10);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(hits, rays / 2);
  EXPECT_GT(onTwins, 50) << "rays that stop on a doubled collider";
  EXPECT_GT(onBalls, 20) << "rays that stop on a thrown ball";
  EXPECT_GT(fromInside, 50) << "rays that start inside a collider";
}

}  // namespace
}  // namespace engine
