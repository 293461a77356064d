// Shows whether a VirtualButton on the same object is held: its Image takes `pressed` while a
// finger (or a scenario press) holds the button and `normal` otherwise.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace kits {

class PressTint : public engine::Component {
  COMMANDO_CLASS(PressTint)
 public:
  engine::Color normal{0.1f, 0.1f, 0.1f, 0.45f};
  engine::Color pressed{0.95f, 0.7f, 0.2f, 0.75f};

  void lateUpdate() override;
};

}  // namespace kits
