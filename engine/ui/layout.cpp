/*
 * Finds a widget's screen rect by recursing up to the root and applying each RectTransform on the
 * way back down.
 */
#include "engine/ui/layout.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* rootCanvasOf(GameObject object) {
  Canvas* found = nullptr;
  // The climb goes on past the first canvas, so the outermost one is what remains.
  for (GameObject o = object; o.valid(); o = o.parent())
    if (Canvas* c = o.getComponent<Canvas>()) found = c;
  return found;
}

namespace {
// From the root down to o (recursion instead of a list of the chain: called every frame).
void placeDown(GameObject o, ScreenPlacement& at) {
  if (GameObject p = o.parent(); p.valid()) placeDown(p, at);
  // Only the outermost canvas resets the rect to the screen, and the return skips its own
  // RectTransform. A nested canvas falls through and is placed like any other object.
  if (!at.canvas) {
    if (Canvas* c = o.getComponent<Canvas>()) {
      at.canvas = c;
      at.rect = Canvas::screenRect();
      at.scale = c->scaleFactor();
      return;
    }
  }
  if (RectTransform* rt = o.getComponent<RectTransform>()) at.rect = rt->place(at.rect, at.scale);
}
}  // namespace

ScreenPlacement screenPlacementOf(GameObject object) {
  if (!object.valid()) return {};
  ScreenPlacement at;
  at.rect = Canvas::screenRect();
  placeDown(object, at);
  return at;
}

Rect screenRectOf(GameObject object) {
  return screenPlacementOf(object).rect;
}

bool underEnabledCanvas(GameObject object) {
  Canvas* c = rootCanvasOf(object);
  return c && c->enabled();
}

}  // namespace engine
