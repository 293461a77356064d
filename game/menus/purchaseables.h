// One row of the weapon store as the scene fills it in: what it sells, for how much cash, and
// the widgets that show it. Widget references stay valid while the menu scene lives.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

struct Purchaseables {
  COMMANDO_RECORD(Purchaseables)
  std::string name = "HK MP5";
  std::string details = "Powerfull gun with high accuracy & damage";
  int LocalValue = 0;  // price in cash
  std::string ProductID = "mp5";
  engine::Ref<engine::Text> nameTxt;
  engine::Ref<engine::Text> detaiksTxt;
  engine::Ref<engine::Text> localPriceTxt;
  engine::Ref<engine::Button> buyLocalBtn;
};

}  // namespace game
