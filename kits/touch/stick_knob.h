// Draws a VirtualJoystick on its object: a base ring that sits at the zone's centre (or under the
// finger that grabbed the stick) and a knob that follows the stick's axes out to its radius.
// `base` and `knob` are widgets under the joystick's object; both hide while the stick is off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace kits {

class StickKnob : public engine::Component {
  COMMANDO_CLASS(StickKnob)
 public:
  engine::GameObject base;
  engine::GameObject knob;
  float knobShare = 0.45f;  // knob diameter as a share of the travel radius

  void lateUpdate() override;
};

}  // namespace kits
