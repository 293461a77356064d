// Which widget takes the pointer at a screen point: the topmost raycast target (later in
// depth-first scene order draws on top) among active objects under an enabled canvas whose
// canvas groups all block raycasts. Targets are Images and Texts with raycastTarget set, and
// enabled Buttons and Sliders.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class Selectable;

bool isRaycastTarget(GameObject object);
// The topmost target under the point, or null.
GameObject raycastAt(const Engine& engine, Vec2 screenPoint);
// The enabled Button or Slider that handles a hit on this object: on it or its nearest ancestor.
Selectable* handlerOf(GameObject hit);

}  // namespace engine
