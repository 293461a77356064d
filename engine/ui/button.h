// A pressable widget. click() calls the scene-bound listeners, then the run-time ones, whether
// or not the button is interactable (the pointer path checks that before calling it).
#pragma once

#include <functional>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
  COMMANDO_CLASS(Button)
 public:
  UiEvent<> onClick;

  // Replaces every run-time listener with this one; scene-bound listeners stay.
  void setOnClick(std::function<void()> fn);
  void click();
  void Click() { click(); }
};

}  // namespace engine
