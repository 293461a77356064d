// An on-screen row of weather buttons, drawn with the immediate GUI 20 pixels below the top:
// "Rain", "Snow" and "Sand Storm" each show one of effect1..effect3 and hide the other two;
// "Polar Lights" hides all three. effect4 is never touched. While the level is paused, won or
// lost the row is not there.
#pragma once

#include "engine/core/component.h"

namespace game {

class WeatherChanger : public engine::Component {
  COMMANDO_CLASS(WeatherChanger)
 public:
  engine::GameObject effect1;  // rain
  engine::GameObject effect2;  // snow
  engine::GameObject effect3;  // sand storm
  engine::GameObject effect4;  // left as it is by every button

  void onGUI() override;

 private:
  // Shows the one effect given (or none) among effect1..effect3.
  void showOnly(const engine::GameObject* shown);
};

}  // namespace game
