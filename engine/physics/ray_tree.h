// The solid colliders' boxes in a tree of their own, for ray queries, which never hit triggers: a
// soldier's detector sphere is metres wide, and in a crowd every ray would walk through all of
// them in Bullet's broadphase. The tree hands over the colliders that Bullet's walk would give
// the nearest-first search, in the order that search tests them (nearest box first, ties in the
// order Bullet's walk meets them), and stops once every box left starts beyond a limit.
#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

namespace engine {

// A ray as the searches measure it: from -> to, and Bullet's own walk parameters reaching `part`
// (0..1] of its length.
struct RaySpan {
  RaySpan() = default;
  RaySpan(const btVector3& rayFrom, const btVector3& to, btScalar part);
  // The fraction of the ray at which it enters the box; `leave` where it leaves (enter > leave:
  // missed).
  btScalar enter(const btVector3& boxMin, const btVector3& boxMax, btScalar& leave) const;
  // The test Bullet's broadphase walk puts to each box of its trees.
  bool meetsWalkBox(const btDbvtVolume& box) const;

  btVector3 from{0, 0, 0}, span{0, 0, 0}, spanInverse{0, 0, 0};
  btVector3 directionInverse{0, 0, 0};
  unsigned signs[3] = {0, 0, 0};
  btScalar lambdaMax = 0;
};

// Whether Bullet's broadphase walk meets proxy a before proxy b: its dynamic tree before its
// fixed one, each depth first, second child first.
bool walkedBefore(const btDbvtProxy& a, const btDbvtProxy& b);

class RayTree {
 public:
  RayTree() = default;
  RayTree(const RayTree&) = delete;
  RayTree& operator=(const RayTree&) = delete;

  // Kept in step with the broadphase: a proxy made, about to be destroyed, given a new box.
  void added(btDbvtProxy& proxy);
  void removed(btDbvtProxy& proxy);
  void moved(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax);

  // Starts a search along the ray for solid colliders on a layer in `mask`.
  void start(const RaySpan& ray, int mask);
  // The next collider in the search's order whose box starts at most at `limit`; null when none.
  const btCollisionObject* next(btScalar limit);

  std::size_t treeCount() const { return treeCount_; }
  std::size_t looseCount() const { return loose_.size(); }

 private:
  struct Entry {
    btDbvtNode* leaf = nullptr;  // in the tree
    int loose = -1;              // or in loose_ at this place
  };
  struct Item {
    btScalar key;
    const btDbvtNode* node;    // a node of the tree to open, or null for a collider
    const btDbvtProxy* proxy;  // the collider
    std::uint32_t pushed;
  };
  // A collider whose box holds the ray's start: these all come first, in Bullet's walk order.
  struct AtStart {
    std::uint64_t path;  // Bullet's walk order within its tree
    bool fixed;          // in Bullet's fixed tree, walked after the dynamic one
    const btDbvtProxy* proxy;
  };
  static bool later(const Item& a, const Item& b);
  void sortAtStart();
  Entry* entryOf(const btDbvtProxy& proxy);
  void makeLoose(Entry& e, btDbvtProxy& proxy);
  void pushNode(const btDbvtNode* node);
  void pushCollider(const btDbvtProxy& proxy, bool boxHoldsShape);

  btDbvt tree_;
  std::size_t treeCount_ = 0;
  // Colliders whose shape may have left their broadphase box since it was set (moving bodies
  // between steps, a box Bullet did not take): each search puts Bullet's own tests to them.
  std::vector<btDbvtProxy*> loose_;
  std::vector<Entry> entries_;  // by the collider's user index
  RaySpan ray_;
  int mask_ = 0;
  std::vector<Item> queue_;                 // a heap, reused by every search
  std::vector<const btDbvtNode*> opening_;  // nodes holding the ray's start, still to open
  std::vector<AtStart> atStart_;
  std::size_t atStartNext_ = 0;
  std::uint32_t pushed_ = 0;
};

// Bullet's broadphase, keeping a RayTree of its solid colliders up to date.
class RayBroadphase : public btDbvtBroadphase {
 public:
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

  RayTree& rays() { return rays_; }

 private:
  RayTree rays_;
};

}  // namespace engine
