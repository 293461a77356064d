// Passes the touch controls' layout switch for old devices on from a control in the scene.
#pragma once

#include "engine/core/component.h"

namespace game {

class UICompatibility : public engine::Component {
  COMMANDO_CLASS(UICompatibility)
 public:
  void SetCompatibility(bool value);
};

}  // namespace game
