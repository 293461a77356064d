// What each narrow-phase test of a character's last move answered, keyed by every input the answer
// depends on, bit for bit: both shapes' geometry and poses, the sweep's ends and how near a hit it
// had already found. A character standing still repeats the same tests each move, so it reads the
// answers back instead of running GJK again; the broadphase still runs, so the tests are met in
// the order it finds them today. Only boxes, spheres and capsules are kept: their geometry is all
// in a few numbers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine {

class CharacterMemo {
 public:
  enum class Kind : uint32_t { Sweep, Contact };

  using Key = std::array<uint32_t, 38>;

  // A sweep's answer: whether Bullet reported the candidate as a nearer hit, and with what.
  // A contact test is kept only when it found nothing to push out of.
  struct Answer {
    bool added = false;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
    btScalar fraction = 0;
  };

  // False when the shapes' geometry cannot be written into a key.
  static bool makeKey(Kind kind, const btConvexShape& own, const btVector3& from,
                      const btVector3& to, btScalar closest, const btCollisionObject& other,
                      Key& key);

  // The answer to the same test in this or the last move; it is kept for the next move.
  bool find(const Key& key, Answer& answer);
  void add(const Key& key, const Answer& answer);
  // Ends a move: what this move asked is what the next one may read back.
  void roll();
  void clear();

 private:
  struct Entry {
    Key key;
    Answer answer;
  };
  // Standing among more colliders than this, the rest are simply tested again.
  static constexpr std::size_t kMaxEntries = 32;

  std::vector<Entry> last_, now_;
};

}  // namespace engine
