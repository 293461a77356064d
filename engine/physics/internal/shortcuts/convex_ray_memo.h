// Bullet's exact ray test against a box, sphere or capsule, remembered: its answer depends only on
// the ray and on the shape's size and place, and a soldier standing still fires the same line at
// the same target step after step.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine {

class ConvexRayMemo {
 public:
  // Slots are rounded up to a power of two.
  explicit ConvexRayMemo(std::size_t slots = 1024);

  // Whether the shape is one whose exact test can be remembered.
  static bool remembers(const btCollisionShape& shape);

  // Bullet's exact test of the ray from -> to against the object, reported to `result` exactly as
  // btCollisionWorld::rayTestSingle would report it. The object's shape must be one that
  // remembers() accepts; result's flags must ask for the exact (GJK) test.
  void rayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
               btCollisionWorld::RayResultCallback& result);

  std::uint64_t lookups() const { return lookups_; }
  std::uint64_t found() const { return found_; }

 private:
  // Every input the test reads, bit for bit: ray ends, the object's place, the shape's kind,
  // dimensions, scale, margin and axis, and the test asked for.
  using Key = std::array<std::uint32_t, 28>;
  struct Entry {
    Key key{};
    bool used = false;
    bool reported = false;  // Bullet reported a hit to a callback that took any fraction below 1
    btScalar fraction = 0;
    btVector3 normal{0, 0, 0};
  };
  std::vector<Entry> slots_;
  std::uint64_t lookups_ = 0, found_ = 0;
};

}  // namespace engine
