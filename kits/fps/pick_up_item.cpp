/*
 * Describes the item's fields to the engine and keeps a process-wide count of live items through
 * the Counted member.
 */
#include "kits/fps/pick_up_item.h"

#include <atomic>

namespace kits {

namespace {
std::atomic<int> itemsAlive{0};
}  // namespace

PickUpItem::Counted::Counted() {
  ++itemsAlive;
}
// A copy is destroyed on its own later, so it must be counted too or the total would fall short.
PickUpItem::Counted::Counted(const Counted&) {
  ++itemsAlive;
}
PickUpItem::Counted::~Counted() {
  --itemsAlive;
}

bool PickUpItem::anyExists() {
  return itemsAlive.load(std::memory_order_relaxed) > 0;
}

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
