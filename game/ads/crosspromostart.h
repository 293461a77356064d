// The maker's timed cross-promotion interstitial: requested when the scene starts, displayed 3
// seconds later.
#pragma once

#include "engine/core/component.h"
#include "game/ads/crosspromo.h"

namespace game {

class crosspromostart : public engine::Component {
  COMMANDO_CLASS(crosspromostart)
 public:
  crosspromo cross;

  void start() override;
  void Display();
};

}  // namespace game
