/*
 * Spaces frames by a schedule kept in due_: wait() reads the steady clock, asks delayAfter() how
 * long remains until the next start, and sleeps that long.
 */
#include "render/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace render {

FramePacer::FramePacer(double hz) : period_(1.0 / std::max(hz, 1.0)) {}

double FramePacer::delayAfter(double now) {
  double start = due_ < 0.0 ? now : due_;
  // At 60 Hz the period is about 16.7 ms: 10 ms late keeps the schedule, 20 ms late restarts it.
  if (now - start > period_) start = now;
  due_ = start + period_;
  return std::max(0.0, start - now);
}

void FramePacer::wait() {
  using Clock = std::chrono::steady_clock;
  const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  const double delay = delayAfter(now);
  if (delay > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
}

double pacingRate(int displayHz, bool vsyncOn) {
  constexpr double kDefaultHz = 60.0;
  if (displayHz <= 0) return kDefaultHz;
  return vsyncOn ? static_cast<double>(displayHz)
                 : std::min(kDefaultHz, static_cast<double>(displayHz));
}

}  // namespace render
