#include "app/autoplay/goal_choice.h"

#include <algorithm>

#include "app/autoplay/battle_view.h"

namespace app::autoplay {

namespace {

constexpr float kCloseFight = 20.f;

bool inReach(const BattleView& v, const Foe& f) {
  return f.distance <= std::max(v.range, 1.f);
}

// A soldier in sight that fights the bot: firing at it, or close by with a clear line to it.
bool shootingAtUs(const Foe& f) {
  return f.visible() && f.seesPlayer && (f.firing || f.distance < kCloseFight);
}

}  // namespace

const Foe* GoalChoice::best(const BattleView& v) const {
  const Foe* best = nullptr;
  float bestScore = 0.f;
  for (const Foe& f : v.foes) {
    if (!f.visible() || !inReach(v, f)) continue;
    // The ones shooting at the bot first, then those about to (a follower fires only from close
    // by), then the nearest; a soldier whose hit would alert others waits its turn.
    const bool threat = f.seesPlayer && (!f.follower || f.distance < 15.f);
    const float score = f.distance - (shootingAtUs(f) ? 300.f : 0.f) - (threat ? 100.f : 0.f) -
                        (f.alerted ? 20.f : 0.f) + 15.f * static_cast<float>(f.neighbours);
    if (!best || score < bestScore) best = &f, bestScore = score;
  }
  return best;
}

const Foe* GoalChoice::choose(const BattleView& v, double now, bool& changed) {
  const Foe* held = nullptr;
  for (const Foe& f : v.foes)
    if (f.soldier == target_ && inReach(v, f)) held = &f;
  if (held && held->visible()) seenAt_ = now;
  if (held && now - seenAt_ > kMemorySeconds) held = nullptr;
  // A goal that is not fighting the bot gives way to one in sight that is.
  if (held && !shootingAtUs(*held) &&
      std::any_of(v.foes.begin(), v.foes.end(), [&](const Foe& f) { return shootingAtUs(f); }))
    held = nullptr;
  const Foe* goal = held ? held : best(v);
  changed = goal ? !(goal->soldier == target_) : target_.id().gen != 0;
  target_ = goal ? goal->soldier : engine::GameObject();
  if (changed && goal) seenAt_ = now;
  return goal;
}

}  // namespace app::autoplay
