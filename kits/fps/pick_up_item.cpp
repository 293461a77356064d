#include "kits/fps/pick_up_item.h"

namespace kits {

const engine::ClassInfo& PickUpItem::staticClassInfo() {
  static const auto info =
      engine::describeClass<PickUpItem, engine::Component>("PickUpItem", [](auto& c) {
        c.field("info", &PickUpItem::info);
        c.field("weaponSlot", &PickUpItem::weaponSlot);
        c.field("rounds", &PickUpItem::rounds);
      });
  return info;
}

}  // namespace kits
