#include "engine/physics/internal/contact_tracker.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

// A pair starts touching when its shapes meet, and keeps touching until they are this far apart,
// so resting contacts that jitter around zero do not fire again.
constexpr float kEnterDistance = 0.f;
constexpr float kStayDistance = 0.02f;

uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t{a} << 32) | b;
}

}  // namespace

std::vector<NewTouch> ContactTracker::update(const btCollisionDispatcher& dispatcher) {
  candidates_.clear();
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    int deepest = 0;
    for (int p = 1; p < points; ++p) {
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) {
        deepest = p;
      }
    }
    float distance = m->getContactPoint(deepest).getDistance();
    if (distance > kStayDistance) continue;
    candidates_.push_back({pairKey(static_cast<uint32_t>(m->getBody0()->getUserIndex()),
                                   static_cast<uint32_t>(m->getBody1()->getUserIndex())),
                           distance, m, deepest});
  }
  // Compound and mesh pairs can own several manifolds; keep the deepest point of each pair.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });

  std::vector<NewTouch> started;
  std::vector<uint64_t>& now = next_;
  now.clear();
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& c = candidates_[i];
    if (i > 0 && candidates_[i - 1].key == c.key) continue;
    bool was = std::binary_search(touching_.begin(), touching_.end(), c.key);
    if (!was && c.distance > kEnterDistance) continue;
    now.push_back(c.key);
    if (!was) {
      const btManifoldPoint& pt = c.manifold->getContactPoint(c.point);
      started.push_back({c.manifold->getBody0(), c.manifold->getBody1(), pt.getPositionWorldOnA(),
                         pt.getPositionWorldOnB(), pt.m_normalWorldOnB});
    }
  }
  touching_.swap(now);
  return started;
}

void ContactTracker::forget(uint32_t slot) {
  std::erase_if(touching_, [slot](uint64_t key) {
    return static_cast<uint32_t>(key >> 32) == slot || static_cast<uint32_t>(key) == slot;
  });
}

}  // namespace engine
