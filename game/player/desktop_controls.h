// The keys and mouse a desktop player expects in a level, on top of the touch controls (which
// stay on screen and keep working with the mouse): W A S D or the arrows move, a click on the
// view captures the pointer for mouse look, the left button fires and the right one zooms while
// it is captured, Q switches weapon, G throws a grenade, E picks up, Escape pauses and lets the
// pointer go. Everything is read from the frame's engine input and reaches the player through
// the same InputControl operations as the touch buttons. The first level shows the keys once,
// in `hint`, for `hintSeconds` of game time from when `hintAfter` (the objective panel) is gone,
// unless a finger has touched the screen (a touch screen's player).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/player/input_control.h"
#include "kits/touch/touch_pad.h"

namespace game {

class DesktopControls : public engine::Component {
  COMMANDO_CLASS(DesktopControls)
 public:
  engine::Ref<InputControl> input;
  engine::Ref<kits::TouchPad> lookPad;  // a mouse click on it captures the pointer
  engine::GameObject pauseTarget;       // gets "GamePause" on Escape
  engine::GameObject hint;
  engine::GameObject hintAfter;
  float hintSeconds = 10.f;
  // Where the level is now; the pointer is let go unless it is being played, and Escape pauses
  // and resumes only a level in play or paused. The scene builder wires it to the level's state;
  // without it the level counts as in play.
  enum class Moment { Playing, Paused, Other };
  std::function<Moment()> moment;

  // The text of the hint: the keys above, in one line each.
  static const char* hintText();

  void start() override;
  void update() override;
  void onDisable() override;
  void HideHint();

 private:
  void setFiring(bool on);
  void pressKey(const char* key, void (InputControl::*op)(bool));

  bool firing_ = false;
  bool hintDue_ = false;
};

}  // namespace game
