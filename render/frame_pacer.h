// Keeps the window loop at or below one frame per display refresh. Drivers that ignore vsync
// (Xvfb, some desktops) would otherwise draw hundreds of frames a second and keep cores busy.
#pragma once

namespace render {

class FramePacer {
 public:
  // `hz` is the most frames a second (the display's refresh, 60 when unknown).
  explicit FramePacer(double hz = 60.0);

  // Seconds to sleep after a frame that ended at `now` (seconds on a steady clock) so that
  // frames start one period apart. A frame later than a whole period restarts the schedule
  // rather than rushing to catch up.
  double delayAfter(double now);
  // Sleeps for delayAfter(steady clock now).
  void wait();
  double period() const { return period_; }

 private:
  double period_;
  double due_ = -1.0;  // earliest start of the next frame; negative before the first frame
};

// The refresh rate to pace at: the display's when it is known and vsync is on, else 60.
double pacingRate(int displayHz, bool vsyncOn);

}  // namespace render
