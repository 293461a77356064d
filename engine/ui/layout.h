// Screen placement of widgets through their ancestors.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

// The outermost canvas at or above the object, or null.
Canvas* rootCanvasOf(GameObject object);
// Screen pixels, y down from the top-left. The root canvas maps to the screen; objects without a
// RectTransform take their parent's rect. A null object gives an empty rect.
Rect screenRectOf(GameObject object);
// The screen rect together with the root canvas and its scale factor (null and 1 outside any
// canvas), from one walk: for per-frame callers that need all three.
struct ScreenPlacement {
  Rect rect;
  Canvas* canvas = nullptr;
  float scale = 1.f;
};
ScreenPlacement screenPlacementOf(GameObject object);
// True when the object sits under an enabled root canvas (where widgets draw and take clicks).
bool underEnabledCanvas(GameObject object);

}  // namespace engine
