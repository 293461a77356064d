// World placement an object remembers between reads must be what a fresh walk up its parents
// gives, bit for bit, through moves, turns, scaling, re-parenting, siblings and destruction.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// The scene as the test built it: each node's parent by index (-1 for a root), kept by the test
// itself so dying objects keep their parents as the engine does until they are freed.
struct Node {
  GameObject object;
  int parent = -1;
  bool dying = false;
  bool asked = false;  // given a world rotation, `rotation`, since the test made it
  Quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct Walk {
  const std::vector<Node>& nodes;

  Vec3 position(int i) const {
    const Node& n = nodes[static_cast<size_t>(i)];
    Vec3 lp = n.object.localPosition();
    if (n.parent < 0) return lp;
    return position(n.parent) + rotation(n.parent) * (scale(n.parent) * lp);
  }
  Quat rotation(int i) const {
    const Node& n = nodes[static_cast<size_t>(i)];
    return n.parent < 0 ? n.object.localRotation() : rotation(n.parent) * n.object.localRotation();
  }
  Vec3 scale(int i) const {
    const Node& n = nodes[static_cast<size_t>(i)];
    return n.parent < 0 ? n.object.localScale() : scale(n.parent) * n.object.localScale();
  }
  Mat4 matrix(int i) const {
    const Node& n = nodes[static_cast<size_t>(i)];
    Mat4 local = glm::translate(Mat4(1.f), n.object.localPosition()) *
                 glm::mat4_cast(n.object.localRotation()) *
                 glm::scale(Mat4(1.f), n.object.localScale());
    return n.parent < 0 ? local : matrix(n.parent) * local;
  }
};

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool isBelow(const std::vector<Node>& nodes, int i, int ancestor) {
  for (int a = i; a >= 0; a = nodes[static_cast<size_t>(a)].parent)
    if (a == ancestor) return true;
  return false;
}

class PlacementRng {
 public:
  explicit PlacementRng(unsigned seed) : gen_(seed) {}
  int index(size_t n) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(gen_);
  }
  float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }
  Vec3 vec(float lo, float hi) { return {real(lo, hi), real(lo, hi), real(lo, hi)}; }
  Quat turn() { return glm::normalize(Quat(real(-1, 1), real(-1, 1), real(-1, 1), real(-1, 1))); }
  bool chance(float p) { return real(0.f, 1.f) < p; }

 private:
  std::mt19937 gen_;
};

TEST(WorldPlacementTest, RememberedPlacementMatchesAFreshWalkBitForBit) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    Engine e;
    PlacementRng rng(seed);
    std::vector<Node> nodes;
    auto live = [&] {
      std::vector<int> out;
      for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].object.valid()) out.push_back(static_cast<int>(i));
      return out;
    };
    auto add = [&](int parent) {
      GameObject p = parent >= 0 ? nodes[static_cast<size_t>(parent)].object : GameObject();
      // Appended rather than "n" + ...: GCC 12 warns falsely (-Wrestrict) on that form here.
      std::string name = "n";
      name += std::to_string(nodes.size());
      nodes.push_back({e.createObject(name, p), parent});
    };
    for (int i = 0; i < 6; ++i)
      add(-1);
    for (int i = 0; i < 18; ++i)
      add(rng.index(nodes.size()));  // siblings and chains up to many levels deep

    for (int step = 0; step < 400; ++step) {
      std::vector<int> alive = live();
      if (alive.size() < 4) add(-1), alive = live();
      const int i = alive[static_cast<size_t>(rng.index(alive.size()))];
      std::vector<uint64_t> versionsBefore;
      for (const Node& m : nodes)
        versionsBefore.push_back(m.object.valid() ? m.object.transformVersion() : 0);
      Node& n = nodes[static_cast<size_t>(i)];
      const Vec3 wasPosition = n.object.localPosition(), wasScale = n.object.localScale();
      const Quat wasRotation = n.object.localRotation();
      const int op = rng.index(11);
      switch (op) {
        case 0:
          n.object.setLocalPosition(rng.vec(-5, 5));
          break;
        case 1:
          n.object.setLocalRotation(rng.turn());
          break;
        case 2:
          n.object.setLocalScale(rng.vec(0.5f, 2.f));
          break;
        case 3:
          n.object.setPosition(rng.vec(-9, 9));
          break;
        case 4:
          n.rotation = rng.turn();
          n.asked = true;
          n.object.setRotation(n.rotation);
          break;
        case 5: {
          // A new parent anywhere but below itself, or none.
          const int p = alive[static_cast<size_t>(rng.index(alive.size()))];
          const bool toRoot = rng.chance(0.25f) || isBelow(nodes, p, i);
          n.object.setParent(toRoot ? GameObject() : nodes[static_cast<size_t>(p)].object,
                             rng.chance(0.5f));
          n.parent = toRoot ? -1 : p;
          break;
        }
        case 6:
          add(i);
          break;
        case 7:
          if (rng.chance(0.3f)) {
            // Dying objects stay readable until the frame ends; their parent may still move.
            for (size_t k = 0; k < nodes.size(); ++k)
              if (nodes[k].object.valid() && isBelow(nodes, static_cast<int>(k), i))
                nodes[k].dying = true;
            e.destroy(n.object);
            (void)n.object.position();
            (void)n.object.transformPoint(Vec3(0.f));
            if (n.parent >= 0 && n.asked) {
              // Its destroy hooks may still turn it, after its parent turned.
              nodes[static_cast<size_t>(n.parent)].object.setLocalRotation(rng.turn());
              n.object.setRotation(n.rotation);
              const Quat local =
                  glm::normalize(glm::inverse(Walk{nodes}.rotation(n.parent)) * n.rotation);
              ASSERT_TRUE(sameBits(n.object.localRotation(), local)) << "step " << step;
            }
            if (n.parent >= 0) {
              nodes[static_cast<size_t>(n.parent)].object.setLocalPosition(rng.vec(-3, 3));
              ASSERT_TRUE(sameBits(n.object.position(), Walk{nodes}.position(i)));
              ASSERT_TRUE(sameBits(n.object.transformPoint(Vec3(1.f)),
                                   Vec3(Walk{nodes}.matrix(i) * Vec4(1.f))));
            }
          }
          break;
        case 8:
          // Writing back what is there may leave every bit as it was.
          if (rng.chance(0.5f)) {
            n.object.setLocalPosition(n.object.localPosition());
            n.object.setLocalRotation(n.object.localRotation());
          } else {
            n.object.setPosition(n.object.position());
          }
          break;
        case 9:
          // The world rotation it was last given, again, after whatever moved since: the local
          // rotation is worked out afresh from the parent's, bit for bit.
          if (n.asked) {
            n.object.setRotation(n.rotation);
            const Quat local =
                n.parent < 0
                    ? glm::normalize(n.rotation)
                    : glm::normalize(glm::inverse(Walk{nodes}.rotation(n.parent)) * n.rotation);
            ASSERT_TRUE(sameBits(n.object.localRotation(), local)) << "step " << step;
          }
          break;
        default:
          break;
      }
      if (op <= 5 || op == 8 || op == 9) {
        // A write that changes a bit moves the versions of the object and of everything below
        // it; one that changes none moves nothing here (no system watches these objects).
        const bool changed = op == 5 || !sameBits(n.object.localPosition(), wasPosition) ||
                             !sameBits(n.object.localScale(), wasScale) ||
                             !sameBits(n.object.localRotation(), wasRotation);
        for (size_t k = 0; k < versionsBefore.size(); ++k)
          if (nodes[k].object.valid() && isBelow(nodes, static_cast<int>(k), i)) {
            ASSERT_EQ(nodes[k].object.transformVersion() > versionsBefore[k], changed)
                << "op " << op;
          }
      }
      // Read some objects, in any order, so parts of the chain are remembered and parts not.
      const Walk walk{nodes};
      for (int r = 0; r < 6; ++r) {
        const int k = rng.index(nodes.size());
        const Node& m = nodes[static_cast<size_t>(k)];
        if (!m.object.valid() && !m.dying) continue;  // freed
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " node " +
                     std::to_string(k));
        const Vec3 probe = rng.vec(-1, 1);
        switch (rng.index(4)) {
          case 0:
            ASSERT_TRUE(sameBits(m.object.position(), walk.position(k)));
            break;
          case 1:
            ASSERT_TRUE(sameBits(m.object.rotation(), walk.rotation(k)));
            break;
          case 2:
            ASSERT_TRUE(sameBits(m.object.lossyScale(), walk.scale(k)));
            break;
          default:
            ASSERT_TRUE(
                sameBits(m.object.transformPoint(probe), Vec3(walk.matrix(k) * Vec4(probe, 1.f))));
        }
      }
      if (step % 50 == 49) {
        e.runFrame();  // frees the dying
        for (Node& m : nodes)
          m.dying = false;
      }
    }
  }
}

}  // namespace
