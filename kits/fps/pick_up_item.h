// An item lying in the level that the player can pick up by aiming at one of its object's
// colliders within reach and pressing use: it gives a weapon slot and disappears.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace kits {

class PickUpItem : public engine::Component {
  COMMANDO_CLASS(PickUpItem)
 public:
  std::string info;    // shown next to the pick-up reticle
  int weaponSlot = 0;  // the slot it gives
  int rounds = -1;     // reserve rounds it gives; -1 fills the slot's reserve

  // Whether any item exists in the process, in any engine: with none, the pick-up ray can only
  // come back empty.
  static bool anyExists();

 private:
  struct Counted {
    Counted();
    Counted(const Counted&);
    Counted& operator=(const Counted&) = default;
    ~Counted();
  };
  Counted counted_;
};

}  // namespace kits
