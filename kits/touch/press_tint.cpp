/*
 * Writes one of two colours to the Image in every lateUpdate, so a colour set elsewhere lasts only
 * until then.
 */
#include "kits/touch/press_tint.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "kits/touch/virtual_button.h"

namespace kits {

const engine::ClassInfo& PressTint::staticClassInfo() {
  static const auto info =
      engine::describeClass<PressTint, engine::Component>("PressTint", [](auto&) {});
  return info;
}

void PressTint::lateUpdate() {
  auto* button = gameObject().getComponent<VirtualButton>();
  auto* image = gameObject().getComponent<engine::Image>();
  // With either component absent, the image keeps its colour.
  if (!button || !image) return;
  image->color = button->isPressed() ? pressed : normal;
}

}  // namespace kits
