#include "engine/ui/layout.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Canvas* rootCanvasOf(GameObject object) {
  Canvas* found = nullptr;
  for (GameObject o = object; o.valid(); o = o.parent())
    if (Canvas* c = o.getComponent<Canvas>()) found = c;
  return found;
}

Rect screenRectOf(GameObject object) {
  if (!object.valid()) return {};
  std::vector<GameObject> chain;
  for (GameObject o = object; o.valid(); o = o.parent())
    chain.push_back(o);
  Rect r = Canvas::screenRect();
  float scale = 1.f;
  bool inCanvas = false;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!inCanvas) {
      if (Canvas* c = it->getComponent<Canvas>()) {
        inCanvas = true;
        r = Canvas::screenRect();
        scale = c->scaleFactor();
        continue;
      }
    }
    if (RectTransform* rt = it->getComponent<RectTransform>()) r = rt->place(r, scale);
  }
  return r;
}

bool underEnabledCanvas(GameObject object) {
  Canvas* c = rootCanvasOf(object);
  return c && c->enabled();
}

}  // namespace engine
