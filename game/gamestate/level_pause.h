// The pause panel: marks the level paused when shown and holds the look-sensitivity slider, whose
// value is saved under "SensAim" and handed to the player's look.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/fps/mouse_look.h"

namespace game {

class LevelPause : public engine::Component {
  COMMANDO_CLASS(LevelPause)
 public:
  engine::Ref<kits::MouseLook> mouseLook;  // looked up each time the panel is shown
  engine::Ref<engine::Slider> SenSlider;
  engine::Ref<engine::Text> senTxt;
  float currentSen = 0.f;

  void onEnable() override;

  void updateSliderValue(float value);
};

}  // namespace game
