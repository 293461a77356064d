/*
 * Combines the canvas groups that affect an object by walking from it up to its root, and records
 * which object's group first denied interaction or raycasts.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/engine.h"

namespace engine {

const ClassInfo& CanvasGroup::staticClassInfo() {
  static const auto info = describeClass<CanvasGroup, Component>("CanvasGroup", [](auto& c) {
    c.field("alpha", &CanvasGroup::alpha);
    c.field("interactable", &CanvasGroup::interactable);
    c.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    c.op("SetAlpha", &CanvasGroup::SetAlpha);
  });
  return info;
}

GroupState groupStateOf(GameObject object) {
  GroupState s;
  for (GameObject o = object; o.valid(); o = o.parent()) {
    for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= g->alpha;
      // The walk goes upwards, so the first group to deny is the nearest; the second test keeps a
      // higher one from replacing it.
      if (!g->interactable && s.interactable) {
        s.interactable = false;
        s.notInteractableBy = o;
      }
      if (!g->blocksRaycasts && s.blocksRaycasts) {
        s.blocksRaycasts = false;
        s.notBlockingBy = o;
      }
    }
  }
  return s;
}

}  // namespace engine
