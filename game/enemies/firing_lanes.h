// Firing lanes, our rule for big crowds: while more than kLaneCount followers fight the player,
// the ring round the player is divided into kLaneCount lanes. The front soldier of each lane fires
// from the ring; the others queue kQueueSpacing apart behind it in the order they arrive, hold
// still, cast no ray, and step up when a soldier ahead of them dies or leaves. A soldier joining
// is given the lane, among the shortest, whose queue ends nearest to it, walks to that end and
// joins there. With kLaneCount or fewer engaged nobody is placed and every soldier fights on its
// own, as in every shipped level. Places are handed out once a frame, after every update(), from
// the followers that reported themselves engaged in it, and are read in the next frame.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/system.h"

namespace game {

class TerroristAI;

class FiringLanes : public engine::System {
 public:
  static constexpr int kLaneCount = 32;        // about 1.2 m apart at the ring
  static constexpr float kRingRadius = 6.f;    // metres from the player to a lane's front
  static constexpr float kQueueSpacing = 2.f;  // metres between soldiers of a lane
  // How much longer (queued and on their way) than the shortest lane a soldier's nearest lane
  // may be for it to join there.
  static constexpr std::size_t kLaneSlack = 1;
  // The lanes follow the player once it has moved this far from their centre (metres).
  static constexpr float kRecentreDistance = 1.f;

  // A follower that fights the player this frame (alerted, alive, with a target).
  void engage(TerroristAI& soldier);
  bool active() const { return active_; }
  // Soldiers standing in a queue, front ones included.
  std::size_t queued() const;

  void afterUpdate(float dt) override;
  void beforeSceneUnload() override;

 private:
  using Members = std::vector<engine::Ref<TerroristAI>>;
  void release();
  // Each says whether it changed a queue.
  bool dropLeavers();
  bool queueArrivals();
  void seatNewcomers();
  void handOutPlaces();
  engine::Vec3 place(int lane, std::size_t depth);  // remembered until the lanes move
  engine::Vec3 slotPoint(int lane, std::size_t depth) const;

  Members engaged_;                                // this frame's, in update order
  std::array<Members, kLaneCount> lanes_;          // queued, front first
  std::array<std::size_t, kLaneCount> walking_{};  // on their way to each lane, this frame
  std::array<std::vector<engine::Vec3>, kLaneCount> places_;
  engine::Vec3 centre_{0.f};
  bool active_ = false;
};

}  // namespace game
