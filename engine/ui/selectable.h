// Base of widgets that react to the pointer (Button, Slider).
#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine {

class Selectable : public Component {
  COMMANDO_CLASS(Selectable)
 public:
  bool interactable = true;

  // Its own switch, active and enabled, and every canvas group above allows interaction.
  bool isInteractable() const;
  // Why isInteractable() is false ("" when it is true).
  std::string notInteractableReason() const;
  void SetInteractable(bool on) { interactable = on; }
};

}  // namespace engine
