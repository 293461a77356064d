/*
 * Turns finger events and scripted presses into one pressed state and tells bindings and listeners
 * when it changes. setPressed is the single place where the state changes; it ignores a repeat of
 * the current state, so overlapping causes give one notification per change. Bindings are called
 * before listeners, each in the order they are stored.
 */
#include "kits/touch/virtual_button.h"

#include <variant>

#include "engine/core/engine.h"

namespace kits {

const engine::ClassInfo& VirtualButton::staticClassInfo() {
  static const auto info =
      engine::describeClass<VirtualButton, TouchControl>("VirtualButton", [](auto& c) {
        c.getter("pressed", [](const VirtualButton& s) { return s.isPressed(); });
        c.getter("bindingCount",
                 [](const VirtualButton& s) { return static_cast<int>(s.bindings.size()); });
        c.op("Press", &VirtualButton::press);
        c.op("Release", &VirtualButton::release);
      });
  return info;
}

void VirtualButton::bind(engine::GameObject target, std::string operation, engine::Arg pressArg,
                         engine::Arg releaseArg) {
  bindings.push_back({target, std::move(operation), std::move(pressArg), std::move(releaseArg)});
}

void VirtualButton::addListener(Listener listener) {
  listeners_.push_back(std::move(listener));
}

void VirtualButton::press() {
  setPressed(true);
}

void VirtualButton::release() {
  // The finger that pressed it no longer counts, even if it is still down.
  if (touched()) {
    dropFinger();
    return;
  }
  setPressed(false);
}

void VirtualButton::onDisable() {
  TouchControl::onDisable();
  // Covers a press made by press(), with no finger behind it; on a released button this does
  // nothing.
  setPressed(false);
}

void VirtualButton::touchBegan(const engine::Touch&, engine::Vec2) {
  setPressed(true);
}

void VirtualButton::touchHeld(const engine::Touch& touch, engine::Vec2 screen) {
  // Unlike the joystick and the pad, a button lets go of a finger that leaves its zone.
  if (!screenRect(screen).contains(touch.position)) dropFinger();
}

void VirtualButton::touchEnded() {
  setPressed(false);
}

void VirtualButton::setPressed(bool pressed) {
  if (pressed == pressed_) return;
  // Set before any call goes out, so a handler that reads isPressed() or calls press() again sees
  // the new state and does not start the same event twice.
  pressed_ = pressed;
  engine::Engine& e = engine::Engine::current();
  // Copies: a handler may bind, listen or destroy this button.
  const std::vector<ButtonBinding> calls = bindings;
  const std::vector<Listener> listeners = listeners_;
  for (const ButtonBinding& b : calls) {
    const engine::Arg& arg = pressed ? b.pressArg : b.releaseArg;
    // With pressArg true and releaseArg empty, a press calls the operation with true and the
    // release stops here.
    if (std::holds_alternative<std::monostate>(arg)) continue;
    if (!b.target.valid()) {
      engine::logOnce("kits.button.target." + b.operation,
                      "VirtualButton: the target of " + b.operation + " is gone");
      continue;
    }
    int called = 0;
    for (engine::Component* c : b.target.components()) {
      // An earlier call in this loop may have destroyed a later component.
      if (c->isDestroyed() || !c->classInfo().findOp(b.operation)) continue;
      std::string error;
      if (e.callOperation(*c, b.operation, arg, &error))
        ++called;
      else
        engine::logOnce("kits.button.call." + b.operation, "VirtualButton: " + error);
    }
    if (called == 0)
      engine::logOnce("kits.button.none." + b.operation,
                      "VirtualButton: no component of " + b.target.name() + " has " + b.operation);
  }
  for (const Listener& l : listeners)
    l(pressed);
}

}  // namespace kits
