// Listener lists of widgets (a button's click, a slider's value change). Scene-bound listeners
// name a target object and an operation of its class table and survive removeAllListeners();
// run-time listeners are functions added by code. Invoking calls the scene-bound ones first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/handle.h"

namespace engine {

struct PersistentListener {
  GameObject target;
  // Empty: every component of the target that has the operation. "GameObject" with operation
  // "SetActive" switches the target itself.
  std::string className;
  std::string operation;
  // Bound argument; without one the event's own value (if any) is passed.
  std::optional<Arg> arg;
};

// Calls one scene-bound listener; logs (once per listener) when the target is gone or nothing
// takes the operation. `owner` names the widget in the log line.
void invokePersistent(const PersistentListener& listener, const Arg& eventValue,
                      const std::string& owner);

template <class... Value>
class UiEvent {
 public:
  using Fn = std::function<void(Value...)>;

  void addPersistentListener(PersistentListener l) { persistent_.push_back(std::move(l)); }
  const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }
  void addListener(Fn fn) { runtime_.push_back(std::move(fn)); }
  // Removes the run-time listeners only; scene-bound ones stay.
  void removeAllListeners() { runtime_.clear(); }
  int listenerCount() const { return static_cast<int>(runtime_.size()); }

  void invoke(const std::string& owner, Value... v) {
    const Arg eventValue = argOf(v...);
    // Copies, so a listener may add or remove listeners while we call.
    const auto persistent = persistent_;
    for (const PersistentListener& l : persistent)
      invokePersistent(l, eventValue, owner);
    const auto runtime = runtime_;
    for (const Fn& fn : runtime)
      if (fn) fn(v...);
  }

 private:
  static Arg argOf() { return Arg{}; }
  static Arg argOf(float f) { return Arg{f}; }

  std::vector<PersistentListener> persistent_;
  std::vector<Fn> runtime_;
};

}  // namespace engine
