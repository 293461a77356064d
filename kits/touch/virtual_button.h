// An on-screen button. A finger that goes down inside the zone presses it; the finger lifting or
// sliding out of the zone releases it. Each press and release calls the bound operations by name
// (through Engine::callOperation, on every component of the target that has the operation) and
// then the listeners. Disabling or destroying a pressed button releases it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/handle.h"
#include "kits/touch/touch_control.h"

namespace kits {

// A persistent binding: `operation` on `target`, called with pressArg on press and releaseArg on
// release. An empty (monostate) argument skips that event, for operations that only act on one.
struct ButtonBinding {
  engine::GameObject target;
  std::string operation;
  engine::Arg pressArg = true;
  engine::Arg releaseArg = false;
};

class VirtualButton : public TouchControl {
  COMMANDO_CLASS(VirtualButton)
 public:
  using Listener = std::function<void(bool pressed)>;

  std::vector<ButtonBinding> bindings;

  void bind(engine::GameObject target, std::string operation, engine::Arg pressArg = true,
            engine::Arg releaseArg = false);
  void addListener(Listener listener);

  bool isPressed() const { return pressed_; }
  // Scenario control. Pressing a pressed button (or releasing a released one) sends nothing.
  void press();
  void release();

  void onDisable() override;

 protected:
  void touchBegan(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchHeld(const engine::Touch& touch, engine::Vec2 screen) override;
  void touchEnded() override;

 private:
  void setPressed(bool pressed);

  bool pressed_ = false;
  std::vector<Listener> listeners_;
};

}  // namespace kits
