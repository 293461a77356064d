#include "engine/physics/internal/shortcuts/dynamics_world.h"
#include "engine/core/shortcuts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {
namespace {

// Kinematic bodies (some standing, some moved, some given a velocity by hand) and dynamic boxes
// falling on them, in Bullet's world and in ours.
template <typename World>
struct Scene {
  Scene() : world(&dispatcher, &broadphase, &solver, &config) {}
  ~Scene() {
    for (auto& b : bodies)
      world.removeRigidBody(b.get());
  }
  btRigidBody& add(btCollisionShape& shape, btScalar mass, const btTransform& at, int index) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape, inertia)));
    btRigidBody& b = *bodies.back();
    b.setWorldTransform(at);
    b.setInterpolationWorldTransform(at);
    b.setUserIndex(index);
    if (mass == 0) {
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(&b);
    return b;
  }
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

template <typename T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whatever the kinematic bodies do, every body's transform and velocities match Bullet's own
// world bit for bit after every step, and standing bodies were passed over.
TEST(EngineDynamicsWorld, KinematicUpdatesMatchBulletsOwnBitForBit) {
  std::mt19937 rng(5);
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  auto randomAt = [&] {
    return btTransform(
        btQuaternion(btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)), uniform(0.f, 6.3f)),
        btVector3(uniform(-3, 3), uniform(0, 2), uniform(-3, 3)));
  };
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape ball(0.3f);
  Scene<btDiscreteDynamicsWorld> stock;
  Scene<EngineDynamicsWorld> ours;
  constexpr int kKinematic = 8;
  for (int i = 0; i < kKinematic + 4; ++i) {
    bool kinematic = i < kKinematic;
    btTransform at = randomAt();
    if (!kinematic) at.getOrigin() += btVector3(0, 3, 0);
    btCollisionShape& shape = i % 2 ? static_cast<btCollisionShape&>(ball) : box;
    // One kinematic body carries no index, so it is never remembered.
    int index = i == 3 ? -1 : i;
    stock.add(shape, kinematic ? 0.f : 1.f, at, index);
    ours.add(shape, kinematic ? 0.f : 1.f, at, index);
  }
  for (int step = 0; step < 400; ++step) {
    for (int i = 0; i < kKinematic; ++i) {
      btRigidBody& a = *stock.bodies[i];
      btRigidBody& b = *ours.bodies[i];
      switch (pick(8)) {
        case 0: {
          btTransform to = randomAt();
          a.setWorldTransform(to);
          b.setWorldTransform(to);
          break;
        }
        case 1: {
          // The same transform written again.
          btTransform same = a.getWorldTransform();
          a.setWorldTransform(same);
          b.setWorldTransform(same);
          break;
        }
        case 2: {
          btVector3 v(uniform(-1, 1), 0, uniform(-1, 1));
          a.setLinearVelocity(v);
          b.setLinearVelocity(v);
          break;
        }
        default:
          break;  // standing
      }
    }
    btScalar dt = step % 50 == 49 ? 1.f / 30.f : 1.f / 60.f;
    stock.world.stepSimulation(dt, 0, dt);
    ours.world.stepSimulation(dt, 0, dt);
    for (std::size_t i = 0; i < stock.bodies.size(); ++i) {
      const btRigidBody& a = *stock.bodies[i];
      const btRigidBody& b = *ours.bodies[i];
      ASSERT_TRUE(
          sameBits(a.getWorldTransform(), b.getWorldTransform()) &&
          sameBits(a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform()) &&
          sameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
          sameBits(a.getAngularVelocity(), b.getAngularVelocity()) &&
          sameBits(a.getInterpolationLinearVelocity(), b.getInterpolationLinearVelocity()) &&
          sameBits(a.getInterpolationAngularVelocity(), b.getInterpolationAngularVelocity()))
          << "step " << step << " body " << i;
    }
  }
  if (shortcutOn(Shortcut::StandingBodies)) {
    EXPECT_GT(ours.world.skippedUpdates(), 1000);
  }
}

bool sameXyz(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;
}

// What the solver and the contact readers take from a manifold point.
bool samePoint(const btManifoldPoint& a, const btManifoldPoint& b) {
  return sameXyz(a.m_localPointA, b.m_localPointA) && sameXyz(a.m_localPointB, b.m_localPointB) &&
         sameXyz(a.m_positionWorldOnA, b.m_positionWorldOnA) &&
         sameXyz(a.m_positionWorldOnB, b.m_positionWorldOnB) &&
         sameXyz(a.m_normalWorldOnB, b.m_normalWorldOnB) &&
         sameBits(a.m_distance1, b.m_distance1) && a.m_lifeTime == b.m_lifeTime &&
         sameBits(a.m_appliedImpulse, b.m_appliedImpulse) &&
         sameXyz(a.m_lateralFrictionDir1, b.m_lateralFrictionDir1);
}

// The broadphase as far as anything downstream can see it: every tree node in order (leaves by
// proxy id), every proxy's stage and box, the stage lists in order, the counters, and the pairs in
// the order the narrow phase walks them. Any difference here can reorder pairs or ray candidates.
std::vector<btScalar> broadphaseState(btDbvtBroadphase& bp) {
  std::vector<btScalar> out;
  auto put = [&](const btVector3& v) { out.insert(out.end(), {v.x(), v.y(), v.z()}); };
  auto walk = [&](auto& self, const btDbvtNode* n) -> void {
    if (!n) return;
    put(n->volume.Mins());
    put(n->volume.Maxs());
    if (n->isleaf()) {
      const auto* p = static_cast<const btDbvtProxy*>(n->data);
      out.push_back(static_cast<btScalar>(p->m_uniqueId));
      out.push_back(static_cast<btScalar>(p->stage));
      put(p->m_aabbMin);
      put(p->m_aabbMax);
      return;
    }
    self(self, n->childs[0]);
    self(self, n->childs[1]);
  };
  for (const btDbvt& set : bp.m_sets) {
    out.push_back(-1);
    walk(walk, set.m_root);
  }
  for (btDbvtProxy* list : bp.m_stageRoots) {
    out.push_back(-2);
    for (const btDbvtProxy* p = list; p; p = p->links[1])
      out.push_back(static_cast<btScalar>(p->m_uniqueId));
  }
  out.insert(out.end(),
             {static_cast<btScalar>(bp.m_stageCurrent), static_cast<btScalar>(bp.m_updates_call),
              static_cast<btScalar>(bp.m_updates_done), static_cast<btScalar>(bp.m_fixedleft),
              static_cast<btScalar>(bp.m_cid), static_cast<btScalar>(bp.m_needcleanup)});
  btBroadphasePairArray& pairs = bp.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    out.push_back(static_cast<btScalar>(pairs[i].m_pProxy0->m_uniqueId));
    out.push_back(static_cast<btScalar>(pairs[i].m_pProxy1->m_uniqueId));
  }
  return out;
}

// Static and kinematic bodies that stand, are moved with or without a box update of their own
// (as the engine's pose sync does), get the same transform again, swap shapes, leave and rejoin
// the world, beside dynamic boxes that fall and land on them, with Bullet updating every box each
// step or only the active ones (starting either way, switching now and then). After every step the
// broadphase, every manifold point and every body match Bullet's own world bit for bit, and boxes
// were replayed.
TEST(EngineDynamicsWorld, BoxUpdatesMatchBulletsOwnBitForBit) {
  for (bool updateAll : {true, false}) {
    SCOPED_TRACE(updateAll ? "starting with every box each step" : "starting with active boxes");
    std::mt19937 rng(9);
    auto uniform = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto randomAt = [&] {
      return btTransform(btQuaternion(btVector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)),
                                      uniform(0.f, 6.3f)),
                         btVector3(uniform(-3, 3), uniform(0, 2), uniform(-3, 3)));
    };
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape ball(0.3f);
    btCapsuleShape capsule(0.35f, 0.8f);
    btCollisionShape* shapes[] = {&box, &ball, &capsule};
    Scene<btDiscreteDynamicsWorld> stock;
    Scene<EngineDynamicsWorld> ours;
    stock.world.setForceUpdateAllAabbs(updateAll);
    ours.world.setForceUpdateAllAabbs(updateAll);
    constexpr int kStatic = 3, kKinematic = 10, kDynamic = 5;
    for (int i = 0; i < kStatic + kKinematic + kDynamic; ++i) {
      bool dynamic = i >= kStatic + kKinematic;
      btTransform at = randomAt();
      if (dynamic) at.getOrigin() += btVector3(0, 3, 0);
      btCollisionShape& shape = *shapes[i % 3];
      auto add = [&](auto& s) {
        btRigidBody& b = s.add(shape, dynamic ? 1.f : 0.f, at, i);
        if (i >= kStatic) return;
        // Static: neither kinematic nor simulated.
        s.world.removeRigidBody(&b);
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                            btCollisionObject::CF_STATIC_OBJECT);
        // Adding puts a static body to sleep, unless it may never sleep.
        b.forceActivationState(ACTIVE_TAG);
        s.world.addRigidBody(&b);
      };
      add(stock);
      add(ours);
    }
    for (int step = 0; step < 300; ++step) {
      for (int i = 0; i < kStatic + kKinematic; ++i) {
        btRigidBody& a = *stock.bodies[static_cast<std::size_t>(i)];
        btRigidBody& b = *ours.bodies[static_cast<std::size_t>(i)];
        int what = pick(12);
        switch (what) {
          case 0:
          case 1: {
            // Moved, with its own box update as a pose sync does, or written in place.
            btTransform to = i < kStatic ? randomAt() : a.getWorldTransform();
            if (i >= kStatic) to.getOrigin() += btVector3(uniform(-0.2f, 0.2f), 0, 0);
            if (what == 0) {
              a.setWorldTransform(to);
              b.setWorldTransform(to);
              stock.world.updateSingleAabb(&a);
              ours.world.updateSingleAabb(&b);
            } else {
              // Written in place, which Bullet does not count as a change.
              a.getWorldTransform() = to;
              b.getWorldTransform() = to;
            }
            break;
          }
          case 2: {
            btTransform same = a.getWorldTransform();
            a.setWorldTransform(same);
            b.setWorldTransform(same);
            break;
          }
          case 3: {
            // Another shape in the same place, with or without a box update.
            btCollisionShape* to = shapes[pick(3)];
            a.setCollisionShape(to);
            b.setCollisionShape(to);
            if (pick(2)) {
              stock.world.updateSingleAabb(&a);
              ours.world.updateSingleAabb(&b);
            }
            break;
          }
          case 4:
            if (pick(4) == 0) {
              stock.world.removeRigidBody(&a);
              ours.world.removeRigidBody(&b);
              stock.world.addRigidBody(&a);
              ours.world.addRigidBody(&b);
            }
            break;
          default:
            break;  // standing
        }
      }
      // Now and then the other way of updating boxes for a while: boxes left alone for two steps
      // move to the broadphase's fixed set, and an update takes them back out.
      if (pick(10) == 0) {
        stock.world.setForceUpdateAllAabbs(!stock.world.getForceUpdateAllAabbs());
        ours.world.setForceUpdateAllAabbs(stock.world.getForceUpdateAllAabbs());
      }
      stock.world.stepSimulation(1.f / 60.f, 0, 1.f / 60.f);
      ours.world.stepSimulation(1.f / 60.f, 0, 1.f / 60.f);
      ASSERT_TRUE(broadphaseState(stock.broadphase) == broadphaseState(ours.broadphase))
          << "step " << step;
      ASSERT_EQ(stock.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds());
      for (int m = 0; m < stock.dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& x = *stock.dispatcher.getManifoldByIndexInternal(m);
        const btPersistentManifold& y = *ours.dispatcher.getManifoldByIndexInternal(m);
        ASSERT_EQ(x.getBody0()->getUserIndex(), y.getBody0()->getUserIndex());
        ASSERT_EQ(x.getNumContacts(), y.getNumContacts());
        for (int p = 0; p < x.getNumContacts(); ++p)
          ASSERT_TRUE(samePoint(x.getContactPoint(p), y.getContactPoint(p)))
              << "step " << step << " manifold " << m << " point " << p;
      }
      for (std::size_t i = 0; i < stock.bodies.size(); ++i) {
        const btRigidBody& a = *stock.bodies[i];
        const btRigidBody& b = *ours.bodies[i];
        ASSERT_TRUE(sameBits(a.getWorldTransform(), b.getWorldTransform()) &&
                    sameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
                    sameBits(a.getAngularVelocity(), b.getAngularVelocity()))
            << "step " << step << " body " << i;
      }
    }
    if (shortcutOn(Shortcut::StandingAabbs)) {
      EXPECT_GT(ours.world.replayedAabbs(), 1000);
    }
  }
}

}  // namespace
}  // namespace engine
