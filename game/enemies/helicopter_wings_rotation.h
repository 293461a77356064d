// Spins the two rotor assemblies of a helicopter by a fixed step every frame. The step is in
// degrees per frame, not scaled by time, so the rotors also turn while the game is paused.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class HelicopterWingsRotation : public engine::Component {
  COMMANDO_CLASS(HelicopterWingsRotation)
 public:
  engine::GameObject HeliCopterWing1;  // spins about its own z axis
  engine::GameObject HeliCopterWing2;  // spins about its own x axis
  int32_t yAxisSpeed = 100;            // degrees per frame, HeliCopterWing1
  int32_t xAxisSpeed = 100;            // degrees per frame, HeliCopterWing2

  void update() override;
};

}  // namespace game
