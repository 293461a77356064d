// A quit button's component: ends the application.
#pragma once

#include "engine/core/component.h"

namespace game {

class closedemo : public engine::Component {
  COMMANDO_CLASS(closedemo)
 public:
  void CloseDemo();
};

}  // namespace game
