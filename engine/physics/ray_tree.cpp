#include "engine/physics/ray_tree.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace engine {

namespace {

// How far a leaf's box reaches past its collider's, so a soldier can shuffle a few steps before
// its leaf has to move.
constexpr btScalar kLeafMargin = btScalar(0.1);

bool solidInMask(const btBroadphaseProxy& proxy, int mask) {
  if ((proxy.m_collisionFilterGroup & mask) == 0) return false;
  return static_cast<const btCollisionObject*>(proxy.m_clientObject)->hasContactResponse();
}

const btCollisionObject& objectOf(const btBroadphaseProxy& proxy) {
  return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

int depthOf(const btDbvtNode* node) {
  int depth = 0;
  for (; node->parent; node = node->parent)
    ++depth;
  return depth;
}

// The leaf's place in a depth-first walk that takes the second child first, as bits from the
// root down; false when the tree is too deep for 64 bits.
bool walkPath(const btDbvtNode* leaf, std::uint64_t& path) {
  std::uint64_t fromLeaf = 0;
  int depth = 0;
  for (const btDbvtNode* node = leaf; node->parent; node = node->parent, ++depth) {
    if (depth == 64) return false;
    if (node->parent->childs[0] == node) fromLeaf |= std::uint64_t(1) << depth;
  }
  path = depth == 0 ? 0 : fromLeaf << (64 - depth);
  return true;
}

}  // namespace

RaySpan::RaySpan(const btVector3& rayFrom, const btVector3& to, btScalar part) : from(rayFrom) {
  btVector3 dir = to - rayFrom;
  span = dir;
  dir.normalize();
  for (int i = 0; i < 3; ++i) {
    directionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
    signs[i] = directionInverse[i] < 0.0;
    spanInverse[i] = span[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / span[i];
  }
  lambdaMax = dir.dot(span);
  if (part < 1) lambdaMax *= part;
}

btScalar RaySpan::enter(const btVector3& boxMin, const btVector3& boxMax, btScalar& leave) const {
  btScalar in = 0;
  leave = 1;
  for (int i = 0; i < 3; ++i) {
    btScalar a = (boxMin[i] - from[i]) * spanInverse[i];
    btScalar b = (boxMax[i] - from[i]) * spanInverse[i];
    if (a > b) std::swap(a, b);
    in = std::max(in, a);
    leave = std::min(leave, b);
  }
  return in;
}

bool RaySpan::meetsWalkBox(const btDbvtVolume& box) const {
  // As Bullet's walk puts it, a ray being a box of no size: bit for bit the same bounds.
  const btVector3 bounds[2] = {box.Mins() - btVector3(0, 0, 0), box.Maxs() - btVector3(0, 0, 0)};
  btScalar tmin = 1;
  return btRayAabb2(from, directionInverse, signs, bounds, tmin, 0, lambdaMax);
}

bool walkedBefore(const btDbvtProxy& a, const btDbvtProxy& b) {
  const bool aFixed = a.stage == btDbvtBroadphase::STAGECOUNT;
  const bool bFixed = b.stage == btDbvtBroadphase::STAGECOUNT;
  if (aFixed != bFixed) return bFixed;
  const btDbvtNode* x = a.leaf;
  const btDbvtNode* y = b.leaf;
  int dx = depthOf(x), dy = depthOf(y);
  for (; dx > dy; --dx)
    x = x->parent;
  for (; dy > dx; --dy)
    y = y->parent;
  // Two leaves: neither holds the other.
  while (x->parent != y->parent) {
    x = x->parent;
    y = y->parent;
  }
  return x->parent->childs[1] == x;
}

RayTree::Entry* RayTree::entryOf(const btDbvtProxy& proxy) {
  const int index = objectOf(proxy).getUserIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
  return &entries_[static_cast<std::size_t>(index)];
}

void RayTree::makeLoose(Entry& e, btDbvtProxy& proxy) {
  if (e.leaf) {
    tree_.remove(e.leaf);
    e.leaf = nullptr;
    --treeCount_;
  }
  if (e.loose < 0) {
    e.loose = static_cast<int>(loose_.size());
    loose_.push_back(&proxy);
  }
}

void RayTree::added(btDbvtProxy& proxy) {
  const btCollisionObject& object = objectOf(proxy);
  // Queries never hit triggers; a collider turned solid or trigger comes back as a new proxy.
  if (!object.hasContactResponse()) return;
  const int index = object.getUserIndex();
  ENGINE_ASSERT(index >= 0, "a solid collider without its slot's index cannot be searched by rays");
  if (static_cast<std::size_t>(index) >= entries_.size())
    entries_.resize(static_cast<std::size_t>(index) + 1);
  Entry& e = entries_[static_cast<std::size_t>(index)];
  e = {};
  if (!object.isStaticOrKinematicObject()) {
    // Bullet moves a body after it has set its box; until the next step its shape may lie out.
    makeLoose(e, proxy);
    return;
  }
  btDbvtVolume box = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  e.leaf = tree_.insert(box, &proxy);
  ++treeCount_;
}

void RayTree::removed(btDbvtProxy& proxy) {
  Entry* e = entryOf(proxy);
  if (!e) return;
  if (e->leaf) {
    tree_.remove(e->leaf);
    --treeCount_;
  }
  if (e->loose >= 0) {
    btDbvtProxy* last = loose_.back();
    loose_[static_cast<std::size_t>(e->loose)] = last;
    entryOf(*last)->loose = e->loose;
    loose_.pop_back();
  }
  *e = {};
}

void RayTree::moved(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax) {
  Entry* e = entryOf(proxy);
  if (!e || (!e->leaf && e->loose < 0)) return;
  if (!objectOf(proxy).isStaticOrKinematicObject()) return;  // loose already
  // Bullet keeps the box it had when the new one equals its tree's own box for the proxy.
  if (proxy.m_aabbMin != aabbMin || proxy.m_aabbMax != aabbMax) {
    makeLoose(*e, proxy);
    return;
  }
  if (e->loose >= 0) {
    removed(proxy);
    added(proxy);
    return;
  }
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (e->leaf->volume.Contain(box)) return;
  box.Expand(btVector3(kLeafMargin, kLeafMargin, kLeafMargin));
  tree_.update(e->leaf, box);
}

bool RayTree::later(const Item& a, const Item& b) {
  if (a.key != b.key) return a.key > b.key;
  // A node opens before a collider at the same distance: it may hold one that Bullet meets first.
  if ((a.node != nullptr) != (b.node != nullptr)) return a.node == nullptr;
  if (a.node) return a.pushed > b.pushed;
  return walkedBefore(*b.proxy, *a.proxy);
}

void RayTree::pushCollider(const btDbvtProxy& proxy, bool boxHoldsShape) {
  if (!solidInMask(proxy, mask_) || !ray_.meetsWalkBox(proxy.leaf->volume)) return;
  btScalar leave;
  btScalar enter = ray_.enter(proxy.m_aabbMin, proxy.m_aabbMax, leave);
  if (enter > leave) {
    // The ray misses the box. A shape inside it cannot be hit (Bullet widens every box by 2 cm,
    // hits only within a millimetre); one that may lie out is tested as the full search does.
    if (boxHoldsShape) return;
    enter = leave;
  }
  if (enter == 0) {
    atStart_.push_back({0, proxy.stage == btDbvtBroadphase::STAGECOUNT, &proxy});
    return;
  }
  queue_.push_back({enter, nullptr, &proxy, pushed_++});
  std::push_heap(queue_.begin(), queue_.end(), later);
}

void RayTree::pushNode(const btDbvtNode* node) {
  if (node->isleaf()) {
    pushCollider(*static_cast<const btDbvtProxy*>(node->data), true);
    return;
  }
  // Every box below lies inside this one. Both tests only widen with the box, bit for bit, so a
  // box below that Bullet's walk meets passes them here, and none below enters the ray before
  // this one does.
  if (!ray_.meetsWalkBox(node->volume)) return;
  btScalar leave;
  const btScalar enter = ray_.enter(node->volume.Mins(), node->volume.Maxs(), leave);
  if (enter > leave) return;  // so the ray misses the box of every collider below
  if (enter == 0) {
    opening_.push_back(node);
    return;
  }
  queue_.push_back({enter, node, nullptr, pushed_++});
  std::push_heap(queue_.begin(), queue_.end(), later);
}

void RayTree::start(const RaySpan& ray, int mask) {
  ray_ = ray;
  mask_ = mask;
  queue_.clear();
  pushed_ = 0;
  atStart_.clear();
  atStartNext_ = 0;
  if (tree_.m_root) pushNode(tree_.m_root);
  for (const btDbvtProxy* proxy : loose_)
    pushCollider(*proxy, false);
  // Every box that holds the start comes before any other; the nodes among them are opened at
  // once, and the colliders put in Bullet's order, which decides among them.
  while (!opening_.empty()) {
    const btDbvtNode* node = opening_.back();
    opening_.pop_back();
    pushNode(node->childs[0]);
    pushNode(node->childs[1]);
  }
  sortAtStart();
}

void RayTree::sortAtStart() {
  if (atStart_.size() < 2) return;
  bool paths = true;
  for (AtStart& a : atStart_)
    paths = paths && walkPath(a.proxy->leaf, a.path);
  if (paths) {
    std::sort(atStart_.begin(), atStart_.end(), [](const AtStart& a, const AtStart& b) {
      return a.fixed != b.fixed ? b.fixed : a.path < b.path;
    });
  } else {
    std::sort(atStart_.begin(), atStart_.end(),
              [](const AtStart& a, const AtStart& b) { return walkedBefore(*a.proxy, *b.proxy); });
  }
}

const btCollisionObject* RayTree::next(btScalar limit) {
  // Only a collider that may lie out of its box enters before the start.
  const bool before = !queue_.empty() && queue_.front().key < 0;
  if (atStartNext_ < atStart_.size() && !before) {
    if (limit < 0) return nullptr;
    return &objectOf(*atStart_[atStartNext_++].proxy);
  }
  while (!queue_.empty()) {
    std::pop_heap(queue_.begin(), queue_.end(), later);
    const Item item = queue_.back();
    queue_.pop_back();
    if (item.key > limit) {
      queue_.clear();
      return nullptr;
    }
    if (!item.node) return &objectOf(*item.proxy);
    pushNode(item.node->childs[0]);
    pushNode(item.node->childs[1]);
  }
  return nullptr;
}

btBroadphaseProxy* RayBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                              int shapeType, void* userPtr,
                                              int collisionFilterGroup, int collisionFilterMask,
                                              btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(
      aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
  rays_.added(*static_cast<btDbvtProxy*>(proxy));
  return proxy;
}

void RayBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  rays_.removed(*static_cast<btDbvtProxy*>(proxy));
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void RayBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                            const btVector3& aabbMax, btDispatcher* dispatcher) {
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  rays_.moved(*static_cast<btDbvtProxy*>(proxy), aabbMin, aabbMax);
}

}  // namespace engine
