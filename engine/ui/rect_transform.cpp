/*
 * Holds the arithmetic that turns anchors, pivot and offsets into a screen rect, given the
 * parent's.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/layout.h"

namespace engine {

const ClassInfo& RectTransform::staticClassInfo() {
  static const auto info = describeClass<RectTransform, Component>("RectTransform", [](auto& c) {
    c.field("anchorMin", &RectTransform::anchorMin);
    c.field("anchorMax", &RectTransform::anchorMax);
    c.field("pivot", &RectTransform::pivot);
    c.field("anchoredPosition", &RectTransform::anchoredPosition);
    c.field("sizeDelta", &RectTransform::sizeDelta);
    c.getter("screenRect",
             [](const RectTransform& self) { return screenRectOf(self.gameObject()); });
  });
  return info;
}

void RectTransform::setAnchored(Vec2 anchor, Vec2 position, Vec2 size) {
  // One fraction serves as anchor and pivot: 1, 0 with position 0, 0 puts the widget's top-right
  // corner on the parent's.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::stretch() {
  anchorMin = Vec2(0.f);
  anchorMax = Vec2(1.f);
  pivot = Vec2(0.5f);
  anchoredPosition = Vec2(0.f);
  sizeDelta = Vec2(0.f);
}

Rect RectTransform::place(const Rect& parent, float scale) const {
  const Vec2 origin(parent.x, parent.y);
  const Vec2 extent(parent.width, parent.height);
  const Vec2 lo = origin + anchorMin * extent;
  const Vec2 hi = origin + anchorMax * extent;
  // Only the offsets are scaled, as the parent is already in pixels. In an 800 x 600 parent at 0,
  // 0 with anchors and pivot 0.5, sizeDelta 100 x 100 and scale 2, the size is 200 x 200 and the
  // top left 300, 200.
  const Vec2 size = (hi - lo) + sizeDelta * scale;
  const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition * scale;
  const Vec2 topLeft = pivotAt - size * pivot;
  return {topLeft.x, topLeft.y, size.x, size.y};
}

}  // namespace engine
