// Which soldier the bot means to shoot: the best one in sight, held while it stays alive and
// within reach and was seen within the last kMemorySeconds (a sighting memory). A soldier
// glimpsed every other frame, or ducking behind a crate, keeps the bot's attention instead of
// flipping it between goals; a soldier in sight that fights the bot takes over from a goal that
// does not.
#pragma once

#include "engine/core/handle.h"

namespace app::autoplay {

struct BattleView;
struct Foe;

class GoalChoice {
 public:
  static constexpr double kMemorySeconds = 1.5;  // scaled seconds

  void reset() { *this = GoalChoice(); }
  // The goal this frame among v.foes (null when there is none); `now` in scaled seconds.
  // `changed` tells whether it differs from the last frame's.
  const Foe* choose(const BattleView& v, double now, bool& changed);
  engine::GameObject target() const { return target_; }

 private:
  const Foe* best(const BattleView& v) const;

  engine::GameObject target_;
  double seenAt_ = 0;  // scaled seconds the goal was last in sight
};

}  // namespace app::autoplay
