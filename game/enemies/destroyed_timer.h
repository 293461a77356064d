// Removes its own object _timeToDestroy seconds after it starts (short-lived effects).
#pragma once

#include "engine/core/component.h"

namespace game {

class destroyedTimer : public engine::Component {
  COMMANDO_CLASS(destroyedTimer)
 public:
  float _timeToDestroy = 2.f;  // seconds

  void start() override;
};

}  // namespace game
