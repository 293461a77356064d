// A short memory of what the player's weapons did (shots fired, where bullets landed, whether
// they hurt a hit-box and whether it was a head), for the effects the window draws and plays.
// Nothing in the game reads it, so effects never change a run. Sits on the player root; the
// player builder points the weapon manager's hooks at it.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "kits/fps/impact_effects.h"

namespace kits {

struct ShotRecord {
  std::uint64_t sequence = 0;  // counts every shot and impact, from 1
  double time = 0;             // scaled seconds
  int slot = 0;
};

struct ImpactRecord {
  std::uint64_t sequence = 0;
  double time = 0;
  engine::Vec3 point{0.f};
  engine::Vec3 normal{0.f};
  bool hurt = false;      // the hit object carries a damage receiver
  bool headShot = false;  // ... and is a "Head" hit-box
};

class ShotFeedback : public engine::Component {
  COMMANDO_CLASS(ShotFeedback)
 public:
  // Older records drop out; a reader that polls once a frame never misses one.
  static constexpr std::size_t kKept = 64;

  void recordShot(int slot);
  void recordImpact(const ShotImpact& impact);

  const std::deque<ShotRecord>& shots() const { return shots_; }
  const std::deque<ImpactRecord>& impacts() const { return impacts_; }
  std::uint64_t lastSequence() const { return sequence_; }

 private:
  std::deque<ShotRecord> shots_;
  std::deque<ImpactRecord> impacts_;
  std::uint64_t sequence_ = 0;
};

}  // namespace kits
