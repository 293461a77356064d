/*
 * Lists the fields of a store row under string names, in a table built on the first call; a field
 * added to the struct needs its own line here to appear in it.
 */
#include "game/menus/purchaseables.h"

namespace game {

const engine::ClassInfo& Purchaseables::recordInfo() {
  static const auto info = engine::describeRecord<Purchaseables>("Purchaseables", [](auto& c) {
    c.field("name", &Purchaseables::name);
    c.field("details", &Purchaseables::details);
    c.field("LocalValue", &Purchaseables::LocalValue);
    c.field("ProductID", &Purchaseables::ProductID);
    c.field("nameTxt", &Purchaseables::nameTxt);
    c.field("detaiksTxt", &Purchaseables::detaiksTxt);
    c.field("localPriceTxt", &Purchaseables::localPriceTxt);
    c.field("buyLocalBtn", &Purchaseables::buyLocalBtn);
  });
  return info;
}

}  // namespace game
