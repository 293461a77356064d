#include "game/enemies/firing_lanes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh_query.h"
#include "game/enemies/terrorist_ai.h"

namespace game {

namespace {

constexpr uint32_t kWalkableAreaMask = 1u;

bool before(engine::HandleId a, engine::HandleId b) {
  return a.index != b.index ? a.index < b.index : a.gen < b.gen;
}

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void FiringLanes::engage(TerroristAI& soldier) {
  // A soldier's update run twice in a frame (a test, a benchmark) still engages it once.
  const uint64_t frame = engine::Time::frameCount();
  if (soldier.laneFrame_ == frame) return;
  soldier.laneFrame_ = frame;
  engaged_.emplace_back(&soldier);
}

std::size_t FiringLanes::queued() const {
  std::size_t n = 0;
  for (const auto& lane : lanes_)
    n += lane.size();
  return n;
}

void FiringLanes::afterUpdate(float /*dt*/) {
  if (engaged_.size() <= static_cast<std::size_t>(kLaneCount)) {
    if (active_) release();
    engaged_.clear();
    return;
  }
  // Every engaged soldier fights the same player.
  const TerroristAI* first = engaged_.front().get();
  const engine::Vec3 player =
      first && first->PlayerTarget.valid() ? first->PlayerTarget.position() : centre_;
  bool changed = false;
  if (!active_ || flatDistance(player, centre_) > kRecentreDistance) {
    centre_ = player;
    for (auto& points : places_)
      points.clear();
    changed = true;
  }
  active_ = true;
  changed |= dropLeavers();
  changed |= queueArrivals();
  seatNewcomers();
  if (changed) handOutPlaces();
  engaged_.clear();
}

void FiringLanes::beforeSceneUnload() {
  for (auto& lane : lanes_)
    lane.clear();
  for (auto& points : places_)
    points.clear();
  engaged_.clear();
  active_ = false;
}

void FiringLanes::release() {
  for (auto& lane : lanes_)
    lane.clear();
  for (const auto& r : engaged_)
    if (auto* s = r.get()) s->lane_ = {};
  // Those that no longer engage were let go when they stopped.
  active_ = false;
}

bool FiringLanes::dropLeavers() {
  const uint64_t frame = engine::Time::frameCount();
  bool any = false;
  for (auto& lane : lanes_) {
    const auto gone = std::erase_if(lane, [frame](const engine::Ref<TerroristAI>& member) {
      TerroristAI* s = member.get();
      if (s && s->laneFrame_ == frame) return false;
      if (s) s->lane_ = {};
      return true;
    });
    any |= gone > 0;
  }
  return any;
}

// A soldier on its way joins its queue once it stands at the queue's end; two arriving in one
// frame join in update order, and the second walks on to the new end.
bool FiringLanes::queueArrivals() {
  walking_.fill(0);
  bool any = false;
  for (const auto& r : engaged_) {
    TerroristAI* s = r.get();
    if (!s || !s->lane_.held || s->lane_.queued) continue;
    auto& lane = lanes_[static_cast<std::size_t>(s->lane_.lane)];
    if (flatDistance(s->gameObject().position(), place(s->lane_.lane, lane.size())) <=
        TerroristAI::kLaneArrival) {
      lane.push_back(r);
      s->lane_.queued = true;
      any = true;
    } else {
      ++walking_[static_cast<std::size_t>(s->lane_.lane)];
    }
  }
  return any;
}

// Nearest the player first, so the ones already close take the fronts; each goes to the lane
// whose end is nearest to it among those at most kLaneSlack longer than the shortest, so that a
// crowd coming from one side still fills the lanes all round.
void FiringLanes::seatNewcomers() {
  struct Newcomer {
    float distance;
    engine::Ref<TerroristAI> soldier;
    engine::Vec3 at;
  };
  std::vector<Newcomer> newcomers;
  for (const auto& r : engaged_) {
    const TerroristAI* s = r.get();
    if (!s || s->lane_.held) continue;
    const engine::Vec3 at = s->gameObject().position();
    newcomers.push_back({flatDistance(at, centre_), r, at});
  }
  std::sort(newcomers.begin(), newcomers.end(), [](const Newcomer& a, const Newcomer& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : before(a.soldier.id(), b.soldier.id());
  });
  auto length = [this](int lane) {
    const auto k = static_cast<std::size_t>(lane);
    return lanes_[k].size() + walking_[k];
  };
  for (const Newcomer& n : newcomers) {
    std::size_t shortest = length(0);
    for (int lane = 1; lane < kLaneCount; ++lane)
      shortest = std::min(shortest, length(lane));
    int best = -1;
    float bestDistance = 0.f;
    for (int lane = 0; lane < kLaneCount; ++lane) {
      if (length(lane) > shortest + kLaneSlack) continue;
      const float d = flatDistance(n.at, place(lane, length(lane)));
      if (best < 0 || d < bestDistance) best = lane, bestDistance = d;
    }
    ++walking_[static_cast<std::size_t>(best)];
    if (auto* s = n.soldier.get())
      s->lane_ = {true, false, false, best,
                  place(best, lanes_[static_cast<std::size_t>(best)].size())};
  }
}

// Queued soldiers take their places; those on their way head for the new end of their queue.
void FiringLanes::handOutPlaces() {
  for (int lane = 0; lane < kLaneCount; ++lane) {
    const auto& members = lanes_[static_cast<std::size_t>(lane)];
    for (std::size_t depth = 0; depth < members.size(); ++depth)
      if (auto* s = members[depth].get())
        s->lane_ = {true, true, depth == 0, lane, place(lane, depth)};
  }
  for (const auto& r : engaged_) {
    TerroristAI* s = r.get();
    if (!s || !s->lane_.held || s->lane_.queued) continue;
    s->lane_.point = place(s->lane_.lane, lanes_[static_cast<std::size_t>(s->lane_.lane)].size());
  }
}

engine::Vec3 FiringLanes::place(int lane, std::size_t depth) {
  auto& points = places_[static_cast<std::size_t>(lane)];
  while (points.size() <= depth)
    points.push_back(slotPoint(lane, points.size()));
  return points[depth];
}

// On the navigation mesh where it can be; the plain point where the mesh is not that near.
engine::Vec3 FiringLanes::slotPoint(int lane, std::size_t depth) const {
  const float angle =
      2.f * std::numbers::pi_v<float> * static_cast<float>(lane) / static_cast<float>(kLaneCount);
  const float reach = kRingRadius + kQueueSpacing * static_cast<float>(depth);
  engine::Vec3 p = centre_ + engine::Vec3(std::sin(angle), 0.f, std::cos(angle)) * reach;
  engine::NavMeshQuery::samplePosition(p, kQueueSpacing, kWalkableAreaMask, p);
  return p;
}

}  // namespace game
