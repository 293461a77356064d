// Pins one object to another's world position every frame; the pinned object's orientation is
// left alone.
#pragma once

#include "engine/core/component.h"

namespace game {

class fix : public engine::Component {
  COMMANDO_CLASS(fix)
 public:
  engine::GameObject gameobj1;  // the object that is moved
  engine::GameObject gameobj2;  // the object whose position is copied

  void update() override;
};

}  // namespace game
