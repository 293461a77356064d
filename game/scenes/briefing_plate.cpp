/*
 * Checks the object's children in each late update and switches the Image component rather than
 * the object, which keeps the texts and this check active. Inactive children and empty texts count
 * as silent, and an object without an Image is left alone.
 */
#include "game/scenes/briefing_plate.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

const engine::ClassInfo& BriefingPlate::staticClassInfo() {
  static const auto info =
      engine::describeClass<BriefingPlate, engine::Component>("BriefingPlate", [](auto&) {});
  return info;
}

void BriefingPlate::lateUpdate() {
  auto* plate = gameObject().getComponent<engine::Image>();
  if (!plate) return;
  bool says = false;
  for (engine::GameObject child : gameObject().children())
    if (auto* t = child.getComponent<engine::Text>(); t && child.activeSelf() && !t->text.empty())
      says = true;
  if (plate->enabled() != says) plate->setEnabled(says);
}

}  // namespace game
