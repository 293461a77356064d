/*
 * Keeps a slider's value within its range and moves the fill and handle to match. Value writes
 * pass through clamped(); setRange and setNormalizedValue end in setValue, which is the path that
 * notifies listeners.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const ClassInfo& Slider::staticClassInfo() {
  static const auto info = describeClass<Slider, Selectable>("Slider", [](auto& c) {
    c.getter("value", [](const Slider& self) { return self.value(); });
    c.field("minValue", &Slider::minValue);
    c.field("maxValue", &Slider::maxValue);
    c.field("wholeNumbers", &Slider::wholeNumbers);
    c.getter("normalizedValue", [](const Slider& self) { return self.normalizedValue(); });
    c.op("SetValue", &Slider::SetValue);
  });
  return info;
}

float Slider::clamped(float v) const {
  // The ends are sorted because std::clamp needs lo <= hi, and a range may run backwards, such as
  // 10 to 0.
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  float c = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(c) : c;
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clamped(v);
  updateVisuals();
}

void Slider::setValue(float v) {
  const float next = clamped(v);
  // Also ends the recursion when a listener sets the same value again.
  if (next == value_) return;
  value_ = next;
  updateVisuals();
  onValueChanged.invoke(gameObject().path(), value_);
}

void Slider::setRange(float min, float max) {
  minValue = min;
  maxValue = max;
  setValue(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0.f;
  // Holds for a backwards range too: from 10 to 0, value 7 gives -3 / -10 = 0.3.
  return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) {
  setValue(minValue + (maxValue - minValue) * clamp01(t));
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  // The fill moves only its right anchor, so it grows from the left; the handle moves both and
  // keeps its width.
  if (fillRect.valid())
    if (auto* rt = fillRect.getComponent<RectTransform>()) rt->anchorMax.x = t;
  if (handleRect.valid())
    if (auto* rt = handleRect.getComponent<RectTransform>()) rt->anchorMin.x = rt->anchorMax.x = t;
}

}  // namespace engine
