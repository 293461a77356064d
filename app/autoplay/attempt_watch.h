// Keeps the tally of one attempt while it runs, from what the screen and the speakers show: shots
// from the ammunition counter while the fire button is held, hits from soldiers' health, head shots
// from the head-shot sound, grenades from the grenade count, and progress (a kill, damage dealt,
// ground covered) for the stuck rule.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <vector>

#include "app/autoplay/attempt_report.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace app::autoplay {

struct BattleView;

class AttemptWatch {
 public:
  // No progress for this long (game seconds) and the attempt is stuck.
  static constexpr double kStuckSeconds = 60.0;
  // Ground covered that counts as progress, in units.
  static constexpr float kProgressDistance = 2.f;

  void begin(engine::Engine& e, int level);
  // After each frame of the level; `fireHeld` is whether the bot held fire during it.
  void afterFrame(engine::Engine& e, const BattleView& v, bool fireHeld);
  // An attempt this long (game seconds) is given up as stuck even while it moves.
  static constexpr double kLongestAttemptSeconds = 900.0;

  bool stuck() const {
    return sinceProgress_ >= kStuckSeconds || record_.gameSeconds >= kLongestAttemptSeconds;
  }
  AttemptRecord finish(AttemptResult result, const BattleView& v);

 private:
  AttemptRecord record_;
  std::chrono::steady_clock::time_point startedAt_;
  std::map<uint64_t, float> health_;  // soldier handle -> health last frame
  std::size_t traceCursor_ = 0;
  std::vector<int> lastRounds_;  // by slot
  int lastGrenades_ = -1;
  engine::Vec3 progressAt_{0.f};
  bool havePosition_ = false;
  double sinceProgress_ = 0;
};

}  // namespace app::autoplay
