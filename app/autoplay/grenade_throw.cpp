#include "app/autoplay/grenade_throw.h"

#include <cmath>
#include <vector>

#include "app/autoplay/battle_view.h"
#include "engine/physics/physics_system.h"

namespace app::autoplay {

namespace {

using engine::Vec2;
using engine::Vec3;

// What the bot has learnt of a throw: it leaves this far ahead of the eye with this much lift
// (m/s upwards), and loses this share of its speed a second.
constexpr float kThrowAhead = 0.7f;
constexpr float kThrowLift = 2.f;
constexpr float kThrowDrag = 0.2f;
constexpr float kGravity = 9.81f;
constexpr float kStep = 0.02f;
// Throws at these angles burst in the air, over the spot aimed at.
constexpr float kLowestPitch = 40.f;
constexpr float kSteepestPitch = 72.f;
// A burst counts for a spot when it is at most this far off along the ground, and between these
// heights above it (higher, its blast would not reach the heads).
constexpr float kBurstSlack = 1.5f;
constexpr float kLowestBurst = 0.3f;
constexpr float kHighestBurst = 4.5f;
// A soldier is caught when its head lies this far inside the blast; the bot keeps this far
// beyond its edge.
constexpr float kBlastMargin = 2.f;
constexpr float kOwnMargin = 2.5f;
// Soldiers faster than this (walking or running) will be elsewhere when it bursts.
constexpr float kPredictableSpeed = 0.8f;
// Seconds to turn the view up and throw.
constexpr float kTurnSeconds = 0.5f;

Vec3 headingOf(float yawDegrees) {
  const float a = glm::radians(yawDegrees);
  return {std::sin(a), 0.f, std::cos(a)};
}

float horizontal(Vec3 d) {
  return std::hypot(d.x, d.z);
}

// Position of the grenade `seconds` after a throw at `pitch` along +x, relative to the eye.
template <class Visit>
void flight(const BattleView& v, float pitch, Visit visit) {
  const float p = glm::radians(pitch);
  Vec2 at(kThrowAhead * std::cos(p), kThrowAhead * std::sin(p));
  Vec2 speed(v.grenadeSpeed * std::cos(p), v.grenadeSpeed * std::sin(p) + kThrowLift);
  const int steps = static_cast<int>(std::lround(v.grenadeFuse / kStep));
  for (int i = 0; i < steps; ++i) {
    speed.y -= kGravity * kStep;
    speed *= std::max(0.f, 1.f - kThrowDrag * kStep);
    at += speed * kStep;
    visit(i, at);
  }
}

struct Spot {
  Vec3 feet;
  const Foe* foe;
};

// Where each soldier that can be foreseen will stand when a grenade thrown now bursts.
std::vector<Spot> foreseen(const BattleView& v) {
  std::vector<Spot> out;
  const float ahead = v.grenadeFuse + kTurnSeconds;
  for (const Foe& f : v.foes)
    if (horizontal(f.velocity) <= kPredictableSpeed)
      out.push_back({f.feet + Vec3(f.velocity.x, 0.f, f.velocity.z) * ahead, &f});
  return out;
}

struct Burst {
  float pitch;
  Vec2 offset;
};

// The bursts of throws from the lowest to the steepest pitch, half a degree apart.
std::vector<Burst> burstTable(const BattleView& v) {
  std::vector<Burst> table;
  for (float pitch = kLowestPitch; pitch <= kSteepestPitch; pitch += 0.5f)
    table.push_back({pitch, burstOffset(v, pitch)});
  return table;
}

// The throw whose burst lies over `spot`, if any.
std::optional<Burst> burstOver(const BattleView& v, const std::vector<Burst>& table, Vec3 spot) {
  const float distance = horizontal(spot - v.eye);
  std::optional<Burst> best;
  float bestMiss = kBurstSlack;
  for (const Burst& b : table) {
    const float height = v.eye.y + b.offset.y - spot.y;
    const float miss = std::abs(b.offset.x - distance);
    if (height >= kLowestBurst && height <= kHighestBurst && miss < bestMiss)
      best = b, bestMiss = miss;
  }
  return best;
}

bool clearLine(Vec3 from, Vec3 to, engine::GameObject allowed) {
  const Vec3 d = to - from;
  const float length = engine::length(d);
  if (length < 0.01f) return true;
  auto hit = engine::Physics::raycast(from, d / length, length);
  return !hit || (allowed.valid() && hit->gameObject.root() == allowed);
}

bool flightClear(const BattleView& v, const GrenadeThrow& t) {
  const Vec3 heading = headingOf(t.yaw);
  Vec3 last = v.eye;
  bool clear = true;
  // A ray for every tenth of a second of flight.
  flight(v, t.pitch, [&](int i, Vec2 at) {
    if (!clear || i % 5 != 4) return;
    const Vec3 now = v.eye + heading * at.x + Vec3(0.f, at.y, 0.f);
    clear = clearLine(last, now, {});
    last = now;
  });
  return clear && clearLine(last, t.burst, {});
}

// A burst pays for two soldiers, or for one that fights from out of sight.
bool pays(const std::vector<Spot>& caught) {
  return caught.size() >= 2 ||
         (caught.size() == 1 && caught.front().foe->alerted && !caught.front().foe->visible());
}

}  // namespace

Vec2 burstOffset(const BattleView& v, float pitch) {
  Vec2 last(0.f);
  flight(v, pitch, [&](int, Vec2 at) { last = at; });
  return last;
}

std::optional<GrenadeThrow> planGrenadeThrow(const BattleView& v) {
  if (v.grenades <= 0 || v.grenadeSpeed <= 0.f) return std::nullopt;
  // Turning up to throw while a soldier in sight fires at the bot would be taking its shots.
  for (const Foe& f : v.foes)
    if (f.visible() && f.seesPlayer && f.firing) return std::nullopt;
  const std::vector<Spot> spots = foreseen(v);
  const float reach = std::max(0.f, v.blastRadius - kBlastMargin);
  const std::vector<Burst> table = burstTable(v);
  std::optional<GrenadeThrow> best;
  std::vector<Spot> bestCaught;
  for (const Spot& aim : spots) {
    const std::optional<Burst> b = burstOver(v, table, aim.feet);
    if (!b) continue;
    GrenadeThrow t;
    t.yaw = anglesOf(aim.feet - v.eye).x;
    t.pitch = b->pitch;
    t.burst = v.eye + headingOf(t.yaw) * b->offset.x + Vec3(0.f, b->offset.y, 0.f);
    if (engine::length(t.burst - v.eye) < v.blastRadius + kOwnMargin) continue;
    std::vector<Spot> caught;
    for (const Spot& s : spots)
      if (engine::length(s.feet + Vec3(0.f, kHeadHeight, 0.f) - t.burst) <= reach)
        caught.push_back(s);
    t.caught = static_cast<int>(caught.size());
    if (pays(caught) && (!best || t.caught > best->caught)) best = t, bestCaught = caught;
  }
  if (!best || !flightClear(v, *best)) return std::nullopt;
  // The blast hurts only what it has a clear line to.
  std::vector<Spot> reached;
  for (const Spot& s : bestCaught)
    if (clearLine(best->burst, s.feet + Vec3(0.f, kHeadHeight, 0.f), s.foe->soldier))
      reached.push_back(s);
  if (!pays(reached)) return std::nullopt;
  best->caught = static_cast<int>(reached.size());
  return best;
}

}  // namespace app::autoplay
