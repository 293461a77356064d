// A skip button's component: opens the menu scene (build index 2) in place of the current one.
#pragma once

#include "engine/core/component.h"

namespace game {

class loding2 : public engine::Component {
  COMMANDO_CLASS(loding2)
 public:
  void skip();
};

}  // namespace game
