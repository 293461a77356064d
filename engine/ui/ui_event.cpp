/*
 * Carries out one scene-bound listener. It picks the bound argument or the event's own value, then
 * either switches the target object itself or offers the operation to the target's components.
 * Failures go through logOnce under a key built from the widget, class and operation, so a slider
 * that fires while dragged does not flood the log.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/engine.h"
#include "engine/core/internal/engine_core.h"

namespace engine {

namespace {

std::string describe(const PersistentListener& l, const std::string& owner) {
  return owner + " -> " + (l.className.empty() ? std::string("*") : l.className) + "." +
         l.operation;
}

}  // namespace

void invokePersistent(const PersistentListener& l, const Arg& eventValue,
                      const std::string& owner) {
  Engine& e = Engine::current();
  if (!l.target.valid()) {
    logOnce("ui.listener.target " + describe(l, owner),
            "UI listener " + describe(l, owner) + ": target object is gone");
    return;
  }
  const Arg& arg = l.arg ? *l.arg : eventValue;
  if (l.className == "GameObject") {
    Arg on;
    if (l.operation == "SetActive" && convertArg(ArgKind::Bool, arg, on)) {
      GameObject target = l.target;
      target.setActive(std::get<bool>(on));
      return;
    }
    logOnce("ui.listener.op " + describe(l, owner),
            "UI listener " + describe(l, owner) + ": GameObject has only SetActive(bool)");
    return;
  }
  int called = 0;
  std::string error;
  e.core().objects.forEachLiveComponent(l.target, [&](Component& c) {
    // With a class name, the first match that takes the call ends the search; a match that refuses
    // leaves called at 0, so a later one still gets its chance.
    if (!l.className.empty() && (called > 0 || !c.classInfo().isA(l.className))) return;
    if (!c.classInfo().findOp(l.operation)) return;
    if (e.callOperation(c, l.operation, arg, &error)) ++called;
  });
  if (called == 0)
    logOnce("ui.listener.op " + describe(l, owner),
            "UI listener " + describe(l, owner) + " on " + l.target.path() + ": " +
                (error.empty() ? std::string("no component has the operation") : error));
}

}  // namespace engine
