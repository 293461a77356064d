// The level list's briefing box shows its dark plate only while one of its texts says something,
// so the list does not open beside an empty black box.
#pragma once

#include "engine/core/component.h"

namespace game {

class BriefingPlate : public engine::Component {
  COMMANDO_CLASS(BriefingPlate)
 public:
  void lateUpdate() override;
};

}  // namespace game
