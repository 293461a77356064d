// The player's command record, filled from the touch controls and read by the first-person
// player every frame. Also times the final-kill slow motion on the real-time clock and, when it
// has run out, has GameManager run the completion.
#pragma once

#include "engine/core/handle.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/fps_player.h"
#include "kits/touch/virtual_joystick.h"

namespace game {

class InputControl : public kits::FpsInputRecord {
  COMMANDO_CLASS(InputControl)
 public:
  engine::Ref<kits::FPSPlayer> FPSPlayerComponent;  // taken from the same object at start
  engine::Ref<kits::VirtualJoystick> Joystick;      // the movement stick
  bool canSlowMotion = false;
  float slowMotionTime = 0.f;  // real seconds since start at which the slow motion ends
  bool canFire = false;

  void start() override;
  void update() override;

  // Off on sniper levels: the stick is deactivated and disabled, so it reads 0.
  void enableJoystick(bool enable);
  // Starts (or moves the end of) the slow motion: forTime seconds of real time from now.
  void allowSlomoEffetct(bool allow, float forTime);

 private:
  bool playerReady() const;
  void checkSlowMotionEnd();
};

}  // namespace game
