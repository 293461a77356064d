// A value between minValue and maxValue (rounded when wholeNumbers). Setting the value clamps it
// and fires onValueChanged (scene-bound listeners get it as a float argument) only when it
// changes. An optional fill object's RectTransform has its right anchor at the value, an optional
// handle's anchors follow it.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
  COMMANDO_CLASS(Slider)
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  GameObject fillRect;
  GameObject handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  // Re-clamps the current value into the new range (firing when it moves).
  void setRange(float min, float max);
  float normalizedValue() const;
  void setNormalizedValue(float t);
  void SetValue(float v) { setValue(v); }

 private:
  float clamped(float v) const;
  void updateVisuals();
  float value_ = 0.f;
};

}  // namespace engine
