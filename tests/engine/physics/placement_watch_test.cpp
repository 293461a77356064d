// A write that leaves an object's placement as it was, bit for bit, reaches only the objects that
// have a collider at or below them: theirs still count as moved, so the physics sync looks at them
// exactly as it would after any write. Checked against the test's own record of the hierarchy
// through moves, no-op writes, re-parenting, colliders coming and going, and destruction.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {

// The test's own record of the hierarchy. The parent is an index into the node list, -1 for a
// root; nodes are never erased from the list, so indices hold after an object is destroyed.
struct Node {
  GameObject object;
  int parent = -1;
};

// Walks up the recorded parents from i. A node counts as below itself, since the walk starts
// there.
bool isBelow(const std::vector<Node>& nodes, int i, int ancestor) {
  for (int a = i; a >= 0; a = nodes[static_cast<size_t>(a)].parent)
    if (a == ancestor) return true;
  return false;
}

// A collider component counts only once it has an id in the physics world; one still waiting to be
// built does not.
bool watched(GameObject o) {
  for (Collider* c : o.getComponents<Collider>())
    if (c->colliderId()) return true;
  return false;
}

// Compares bytes rather than values, so 0 and -0 differ, as the bit-for-bit rule needs. That
// relies on the members being plain floats with no padding between them.
struct Placement {
  Vec3 position, scale;
  Quat rotation;
  bool operator==(const Placement& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }
};
Placement localOf(GameObject o) {
  return {o.localPosition(), o.localScale(), o.localRotation()};
}

TEST(PlacementWatchTest, NoOpWritesMoveExactlyTheWatchedObjectsBelow) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Engine e;
    auto& physics = e.addSystem<PhysicsSystem>();
    std::mt19937 gen(seed);
    auto pick = [&](size_t n) {
      return static_cast<size_t>(std::uniform_int_distribution<int>(0, int(n) - 1)(gen));
    };
    auto real = [&](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(gen);
    };
    auto vec = [&] { return Vec3(real(-4, 4), real(-4, 4), real(-4, 4)); };
    std::vector<Node> nodes;
    auto add = [&](int parent) {
      GameObject p = parent >= 0 ? nodes[static_cast<size_t>(parent)].object : GameObject();
      nodes.push_back({e.createObject("n", p), parent});
    };
    // Four roots first, then 16 nodes each under a random earlier one.
    for (int i = 0; i < 20; ++i)
      add(i < 4 ? -1 : static_cast<int>(pick(nodes.size())));

    for (int step = 0; step < 300; ++step) {
      std::vector<size_t> alive;
      for (size_t k = 0; k < nodes.size(); ++k)
        if (nodes[k].object.valid()) alive.push_back(k);
      // Destruction can thin out the tree, so a step is spent on adding a new root instead.
      if (alive.size() < 4) {
        add(-1);
        continue;
      }
      const size_t i = alive[pick(alive.size())];
      GameObject o = nodes[i].object;
      // Versions by node index, with 0 as a filler for dead nodes. Steps that add a node skip the
      // comparison below, so it never reads past the end.
      std::vector<uint64_t> before;
      for (const Node& n : nodes)
        before.push_back(n.object.valid() ? n.object.transformVersion() : 0);
      const Placement was = localOf(o);
      bool wrote = true, reparented = false;
      switch (pick(9)) {
        case 0:
          o.setLocalPosition(vec());
          break;
        case 1:
          // The last component is at least 1, so the quaternion is never near zero length when
          // normalised.
          o.setRotation(glm::normalize(Quat(real(-1, 1), real(-1, 1), real(-1, 1), real(1, 2))));
          break;
        case 2:
        case 3:
          // A write that may or may not change a bit.
          switch (pick(4)) {
            case 0:
              o.setLocalPosition(o.localPosition());
              break;
            case 1:
              o.setLocalRotation(o.localRotation());
              break;
            case 2:
              // Going through world space and back may round differently under a parent, so
              // whether this was a no-op is decided later from the local values.
              o.setPosition(o.position());
              break;
            default:
              o.setRotation(o.rotation());
          }
          break;
        case 4: {
          const size_t p = alive[pick(alive.size())];
          // Besides one draw in four, the object goes to the root when the chosen parent is itself
          // or lies below it, which would make a loop.
          const bool toRoot = pick(4) == 0 || isBelow(nodes, int(p), int(i));
          o.setParent(toRoot ? GameObject() : nodes[p].object, pick(2) == 0);
          nodes[i].parent = toRoot ? -1 : int(p);
          // Counts as a change even if the local values come out the same.
          reparented = true;
          break;
        }
        case 5:
          // Changes to colliders are not placement writes; they only alter which objects are
          // watched in later steps.
          wrote = false;
          if (o.getComponents<Collider>().empty() || pick(2)) {
            o.addComponent<BoxCollider>()->size = Vec3(real(0.5f, 2.f));
          } else {
            Collider* c = o.getComponents<Collider>().front();
            if (pick(2))
              c->setEnabled(!c->enabled());
            else
              destroy(c), e.runFrame(0.02);  // gone at the frame's end
          }
          break;
        case 6:
          wrote = false;
          add(int(i));
          break;
        case 7:
          wrote = false;
          if (pick(3) == 0) destroy(o), e.runFrame(0.02);
          break;
        default:
          wrote = false;
          if (pick(2))
            e.runFrame(0.02);  // builds colliders, frees the destroyed
          else
            physics.sync();
      }
      if (!wrote) continue;
      // Local values are compared, so a write that rounds to other bits is a real change.
      const bool changed = reparented || !(localOf(o) == was);
      for (size_t k = 0; k < nodes.size(); ++k) {
        const GameObject m = nodes[k].object;
        if (!m.valid()) continue;
        bool watchedBelow = false;
        for (size_t w = 0; w < nodes.size(); ++w)
          if (nodes[w].object.valid() && isBelow(nodes, int(w), int(k)) && watched(nodes[w].object))
            watchedBelow = true;
        // Nothing outside the written object's subtree may move. Inside it, a real change moves
        // every node, a no-op only those with a collider at or below them. With a no-op on a
        // parent of A, which has a collider, and B, which has none, the parent and A move but B
        // does not.
        const bool moves = isBelow(nodes, int(k), int(i)) && (changed || watchedBelow);
        ASSERT_EQ(m.transformVersion() != before[k], moves) << "step " << step << " node " << k;
      }
      // What the world holds for each collider is where its object is.
      physics.sync();
      // The list dates from the start of the step but is still right, because steps that destroy
      // something never get here.
      for (size_t k : alive)
        for (Collider* c : nodes[k].object.getComponents<Collider>())
          if (c->colliderId()) {
            const Vec3 held = physics.world().pose(c->colliderId()).position;
            ASSERT_EQ(held, nodes[k].object.position()) << "step " << step << " node " << k;
          }
    }
  }
}

}  // namespace
}  // namespace engine
