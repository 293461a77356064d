/*
 * Exposes the button to the class tables and turns a click into a trace event followed by the
 * listeners, both given the object's path.
 */
#include "engine/ui/button.h"

#include "engine/core/engine.h"

namespace engine {

const ClassInfo& Button::staticClassInfo() {
  static const auto info = describeClass<Button, Selectable>("Button", [](auto& c) {
    c.getter("persistentListeners", [](const Button& self) {
      return static_cast<int>(self.onClick.persistentListeners().size());
    });
    c.getter("listeners", [](const Button& self) { return self.onClick.listenerCount(); });
    c.op("Click", &Button::Click);
  });
  return info;
}

void Button::setOnClick(std::function<void()> fn) {
  onClick.removeAllListeners();
  onClick.addListener(std::move(fn));
}

void Button::click() {
  const std::string path = gameObject().path();
  // Emitted before the listeners run, so the click precedes in the trace whatever they emit.
  Engine::current().trace().emit("click", {TraceField("object", path)});
  onClick.invoke(path);
}

}  // namespace engine
