// Feeds this frame's touches to the on-screen controls in the input phase, so every update of
// the frame reads the same, current axes and presses. It is built from the InputSystem it reads:
// that system must already exist, so it sits earlier in the engine's system list and its
// readInput (which makes the frame's touches) always runs first. installTouchControls() adds both
// in that order.
//
// A new finger goes to the first enabled control (in the order they were enabled) whose zone
// holds it; fingers are never shared between controls.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

namespace kits {

class TouchControl;

class TouchControlsSystem : public engine::System {
 public:
  explicit TouchControlsSystem(engine::InputSystem& input) : input_(input) {}

  // The current engine's system, or null.
  static TouchControlsSystem* find();

  // Controls call this when enabled; adding twice keeps one entry. Destroyed ones drop out.
  void add(TouchControl& control);
  int controlCount() const { return static_cast<int>(controls_.size()); }

  // Layout for old devices: the joystick's centre stays at its zone's centre instead of following
  // the finger that grabbed it.
  bool compatibility = false;

  void readInput() override;

 private:
  engine::InputSystem& input_;
  std::vector<engine::HandleId> controls_;
  std::vector<TouchControl*> live_, taking_;  // only inside readInput
  bool scanned_ = false;
};

// Adds an InputSystem (unless there is one) and then the TouchControlsSystem (unless there is one).
TouchControlsSystem& installTouchControls(engine::Engine& engine);

// The compatibility switch the game's UI setting calls. Kept by the current engine's
// TouchControlsSystem; without one, setting it logs once and reading it gives false.
struct TouchControls {
  static void setCompatibility(bool on);
  static bool compatibility();
};

}  // namespace kits
