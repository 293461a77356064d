// Fades and gates everything at and below its object. Nested groups combine: alphas multiply,
// and a widget is interactable (or blocks raycasts) only when every enabled group above it
// allows it. A disabled group has no effect.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
  COMMANDO_CLASS(CanvasGroup)
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void SetAlpha(float a) { alpha = a; }
};

// The combined effect of the groups on an object and its ancestors.
struct GroupState {
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  GameObject notInteractableBy;  // nearest group that makes it non-interactable
  GameObject notBlockingBy;      // nearest group that lets raycasts through
};

GroupState groupStateOf(GameObject object);

}  // namespace engine
