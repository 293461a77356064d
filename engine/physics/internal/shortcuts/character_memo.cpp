/*
 * Remembers narrow-phase answers from one move to the next. makeKey flattens a test's inputs into
 * a fixed array of words, find looks for an identical array among this move's entries and then the
 * last move's, and add records a fresh answer. roll has to end each move: an answer not asked for
 * during a whole move is dropped there.
 */
#include "engine/physics/internal/shortcuts/character_memo.h"

#include "engine/physics/internal/shortcuts/bullet_version.h"

#include <algorithm>

namespace engine {

COMMANDO_CHECKED_AGAINST_BULLET("engine/physics/internal/shortcuts/character_memo.cpp");

namespace {

static_assert(sizeof(btScalar) == sizeof(uint32_t));

struct KeyWriter {
  CharacterMemo::Key& key;
  std::size_t at = 0;

  void word(uint32_t w) { key[at++] = w; }
  // Compares bits, not values: 0 and -0 give different keys, which costs only a repeated test.
  void scalar(btScalar s) { word(std::bit_cast<uint32_t>(s)); }
  void vec(const btVector3& v) {
    scalar(v.x());
    scalar(v.y());
    scalar(v.z());
  }
  // Type, axis, dimensions, margin and scaling: all of a box's, sphere's or capsule's geometry.
  bool shape(const btCollisionShape& s) {
    int axis = 0;
    switch (s.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
      case SPHERE_SHAPE_PROXYTYPE:
        break;
      case CAPSULE_SHAPE_PROXYTYPE:
        axis = static_cast<const btCapsuleShape&>(s).getUpAxis();
        break;
      default:
        return false;
    }
    const auto& c = static_cast<const btConvexInternalShape&>(s);
    word(static_cast<uint32_t>(s.getShapeType()));
    word(static_cast<uint32_t>(axis));
    vec(c.getImplicitShapeDimensions());
    scalar(c.getMargin());
    vec(c.getLocalScaling());
    return true;
  }
};

}  // namespace

bool CharacterMemo::makeKey(Kind kind, const btConvexShape& own, const btVector3& from,
                            const btVector3& to, btScalar closest, const btCollisionObject& other,
                            Key& key) {
  // What differs most between tests comes first, so a comparison with a wrong entry stops early.
  KeyWriter w{key};
  const btTransform& t = other.getWorldTransform();
  w.vec(from);
  w.vec(to);
  w.scalar(closest);
  w.vec(t.getOrigin());
  w.word(static_cast<uint32_t>(kind));
  // On failure the key is left partly written and must not be used.
  if (!w.shape(own) || !w.shape(*other.getCollisionShape())) return false;
  for (int r = 0; r < 3; ++r)
    w.vec(t.getBasis()[r]);
  // The words add up to 10 for sweep and position, 1 for the kind, 9 per shape and 9 for the
  // basis: 38. Writing another input means enlarging Key.
  return w.at == key.size();
}

bool CharacterMemo::find(const Key& key, Answer& answer) {
  for (const Entry& e : now_)
    if (e.key == key) {
      answer = e.answer;
      return true;
    }
  auto it = std::find_if(last_.begin(), last_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == last_.end()) return false;
  answer = it->answer;
  // Copied into this move's entries, or the coming roll would discard it.
  add(key, answer);
  return true;
}

void CharacterMemo::add(const Key& key, const Answer& answer) {
  // A full list drops the answer silently; that test simply misses next time.
  if (now_.size() < kMaxEntries) now_.push_back({key, answer});
}

void CharacterMemo::roll() {
  // Swapping lets both vectors keep their storage between moves.
  std::swap(last_, now_);
  now_.clear();
}

void CharacterMemo::clear() {
  last_.clear();
  now_.clear();
}

}  // namespace engine
