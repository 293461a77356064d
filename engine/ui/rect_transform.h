// Where a widget sits in its parent's rectangle. Anchors are fractions 0..1 of the parent rect,
// measured from its top-left (y down); when both anchors of an axis are equal the widget has a
// fixed size, otherwise it stretches between them and sizeDelta adds to the stretched span.
// anchoredPosition moves the pivot away from the anchor point. Offsets and sizes are canvas
// units (pixels times the canvas scale factor). An object without one fills its parent's rect.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform : public Component {
  COMMANDO_CLASS(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f};
  Vec2 sizeDelta{100.f, 100.f};

  // Fixed size at one anchor point, the pivot on it.
  void setAnchored(Vec2 anchor, Vec2 position, Vec2 size);
  // Fills the parent rect.
  void stretch();
  // This rect placed in the parent's screen rect.
  Rect place(const Rect& parent, float scale) const;
};

}  // namespace engine
