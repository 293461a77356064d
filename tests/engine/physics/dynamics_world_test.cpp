/*
 * Runs one seeded random scene through Bullet's stock discrete world and through
 * EngineDynamicsWorld, and demands identical bits from both. Scene is templated on the world type
 * so that both sides get the same setup, with bodies at matching positions in their lists. Each
 * random choice is drawn once and applied to both scenes before both are stepped. The comparison
 * runs after each step, so a failure names the first step and body that diverged.
 */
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
  // The bodies are declared after the world and so are destroyed before it; taking them out here
  // keeps the world from holding pointers to freed bodies.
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
    // Bullet derives a kinematic body's velocity from the change between its interpolation
    // transform and its world transform. Starting both at the same pose keeps the first step from
    // seeing a jump from the identity.
    b.setInterpolationWorldTransform(at);
    b.setUserIndex(index);
    if (mass == 0) {
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      // Bullet passes over sleeping bodies when it updates kinematic state, so these must never
      // fall asleep.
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

// Stricter than ==: 0 and -0 differ here, while NaNs with the same bits match.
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
    // Kinematic bodies start at heights 0 to 2, so this puts the dynamic ones at 3 to 5, above
    // them.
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
          // Bullet's step works a kinematic body's velocity out again from its motion, so a value
          // set by hand on a standing body must not survive in either world.
          btVector3 v(uniform(-1, 1), 0, uniform(-1, 1));
          a.setLinearVelocity(v);
          b.setLinearVelocity(v);
          break;
        }
        default:
          break;  // standing
      }
    }
    // Every 50th step is twice as long, since the derived velocities depend on the step length.
    btScalar dt = step % 50 == 49 ? 1.f / 30.f : 1.f / 60.f;
    // With zero substeps allowed, Bullet takes exactly one step of length dt and carries no time
    // over.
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
    // Five of eight draws leave a body alone: about 1750 of the 2800 draws for the seven indexed
    // bodies.
    EXPECT_GT(ours.world.skippedUpdates(), 1000);
  }
}

}  // namespace
}  // namespace engine
