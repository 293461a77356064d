/*
 * Finds the widget under a screen point, then the control that answers for it: raycastAt picks the
 * hit, and handlerOf climbs from there, so a hit on a button's label reaches the button.
 */
#include "engine/ui/internal/hit_test.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace engine {

bool isRaycastTarget(GameObject o) {
  bool target = false;
  for (Component* c : o.components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c); g && g->raycastTarget) target = true;
    if (dynamic_cast<Selectable*>(c)) target = true;
  }
  return target && underEnabledCanvas(o) && groupStateOf(o).blocksRaycasts;
}

GameObject raycastAt(const Engine& engine, Vec2 p) {
  GameObject top;
  engine.forEachObject(
      [&](GameObject o) {
        // Each match overwrites the one before, so the walk must run to its end: the last visited
        // lies on top.
        if (isRaycastTarget(o) && screenRectOf(o).contains(p)) top = o;
        return true;
      },
      false);
  return top;
}

Selectable* handlerOf(GameObject hit) {
  for (GameObject o = hit; o.valid(); o = o.parent())
    for (Selectable* s : o.getComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

}  // namespace engine
