// Bullet's convex pair test for a sphere against a box, with two shortcuts that give the same
// manifold bit for bit: a pair whose transforms did not change since the last step replays the
// closest point found then, and a pair whose shapes are clearly farther apart than the contact
// threshold skips the search (it would report nothing) and only refreshes the kept points.
// Everything else runs Bullet's own test.
#pragma once

#include <memory>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

namespace engine {

class SphereBoxAlgorithm : public btConvexConvexAlgorithm {
 public:
  SphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                     const btCollisionObjectWrapper* body0Wrap,
                     const btCollisionObjectWrapper* body1Wrap,
                     const btConvexConvexAlgorithm::CreateFunc& exact);

  void processCollision(const btCollisionObjectWrapper* body0Wrap,
                        const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo& info,
                        btManifoldResult* resultOut) override;

  // Which way the last call went (tests check that each shortcut was taken).
  enum class Path { Searched, Replayed, SkippedApart };
  Path lastPath() const { return lastPath_; }

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    // The convex create function the configuration uses; its solvers and settings are copied.
    explicit CreateFunc(const btConvexConvexAlgorithm::CreateFunc& exact) : exact_(exact) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(
        btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
        const btCollisionObjectWrapper* body1Wrap) override;

   private:
    const btConvexConvexAlgorithm::CreateFunc& exact_;
  };

 private:
  // What Bullet's closest-point search reported for the inputs in key_.
  struct Memo {
    btTransform transform0;
    btTransform transform1;
    const btCollisionShape* shape0 = nullptr;
    const btCollisionShape* shape1 = nullptr;
    btScalar maxDistance = 0;
    bool valid = false;
    bool reported = false;
    btVector3 normalOnB;
    btVector3 pointOnB;
    btScalar depth = 0;
  };
  bool sameInputs(const btCollisionObjectWrapper* body0Wrap,
                  const btCollisionObjectWrapper* body1Wrap, btScalar maxDistance) const;

  bool ownsManifold_;  // false when a parent algorithm shares its manifold: never shortcut then
  btPersistentManifold* manifold_ = nullptr;
  Memo memo_;
  Path lastPath_ = Path::Searched;
};

// The default configuration with room in its algorithm pool for SphereBoxAlgorithm.
class EngineCollisionConfiguration : public btDefaultCollisionConfiguration {
 public:
  EngineCollisionConfiguration();
  // Sends sphere-box pairs to SphereBoxAlgorithm, when this Bullet tests them with its convex
  // algorithm (a build may ship a dedicated sphere-box test instead; that one stays).
  void installSphereBox(btCollisionDispatcher& dispatcher);

 private:
  std::unique_ptr<SphereBoxAlgorithm::CreateFunc> sphereBox_;
};

}  // namespace engine
