// Bullet's convex pair test for a sphere against a box, with shortcuts that give the same
// manifold bit for bit: a pair whose transforms did not change since the last step replays the
// closest point found then (and when that replay left the manifold as it was, apart from the age
// of its points, the next one only ages them); a pair whose shapes are clearly farther apart than
// the contact threshold skips the search (it would report nothing) and only refreshes the kept
// points. Everything else runs Bullet's own test.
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
  enum class Path { Searched, Replayed, Aged, SkippedApart };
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
  // Replays the remembered point; afterwards steady_ says whether that changed only the ages.
  void replay(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
              btManifoldResult* resultOut);

  // Everything besides the transforms and the manifold that adding a point reads: the bodies'
  // material and flags, and Bullet's global contact callbacks.
  struct PointInputs {
    btScalar material[2][6];
    int flags[2];
    const void* callbacks[11];
    bool operator==(const PointInputs& o) const;
  };
  static PointInputs pointInputs(const btCollisionObjectWrapper* body0Wrap,
                                 const btCollisionObjectWrapper* body1Wrap);
  // The manifold as the last replay left it.
  struct Steady {
    bool valid = false;
    PointInputs inputs;
    int count = 0;
    btManifoldPoint points[MANIFOLD_CACHE_SIZE];
    bool sameBesidesAge(const btPersistentManifold& m) const;
  };

  bool ownsManifold_;  // false when a parent algorithm shares its manifold: never shortcut then
  btPersistentManifold* manifold_ = nullptr;
  Memo memo_;
  std::unique_ptr<Steady> steady_;  // made for pairs that replay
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
