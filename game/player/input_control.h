// The player's command record, filled from the touch controls and read by the first-person
// player every frame. Also times the final-kill slow motion on the real-time clock and, when it
// has run out, has GameManager run the completion.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/fps_player.h"
#include "kits/touch/virtual_joystick.h"

namespace game {

class InputControl : public kits::FpsInputRecord {
  COMMANDO_CLASS(InputControl)
 public:
  engine::Ref<kits::FPSPlayer> FPSPlayerComponent;  // taken from the same object at start
  float moveXButton = 0.f;                          // -1, 0 or 1 from leftHold / rightHold
  float moveYButton = 0.f;                          // -1, 0 or 1 from backHold / forwardHold
  float deadzone = 0.25f;                           // fraction of full deflection
  engine::Vec2 moveInput{0.f};                      // stick deflection after the dead zone
  engine::Ref<kits::VirtualJoystick> Joystick;      // the movement stick; required
  bool canSlowMotion = false;
  float slowMotionTime = 0.f;  // real seconds since start at which the slow motion ends
  bool canFire = false;
  bool canZoom = false;
  engine::GameObject ItemPickUpObj;  // the pick-up button, shown while an item is in reach
  engine::Ref<engine::Text> ItemInfoTxt;

  // Stick magnitudes at or beyond this (vertical, either way) sprint.
  static constexpr float kSprintDeflection = 0.75f;

  // What the level does when the final kill's slow motion runs out: `holds` keeps the slow
  // motion on (a paused level), `ended` finishes the level. The level bookkeeping sets them;
  // without them the slow motion just ends.
  struct SlowMotionEnd {
    bool (*holds)() = nullptr;
    void (*ended)() = nullptr;
  };
  static SlowMotionEnd levelFlow;

  void start() override;
  void update() override;

  // Button operations: true on press, false on release.
  void Fire_UI(bool fire);
  // Flips the zoom on every call, whatever the value.
  void Zoom_UI(bool zoom);
  void ThrowGrenades(bool value);
  void SwitchWeapon(bool value);
  void PickWeapon(bool value);

  void ShowPickUpControls(bool canShow, const std::string& itemInfo);
  // Off on sniper levels: the stick is deactivated and disabled, so it reads 0.
  void enableJoystick(bool enable);
  // Starts (or moves the end of) the slow motion: forTime seconds of real time from now.
  void allowSlomoEffetct(bool allow, float forTime);

  // The dead zone rule: below `deadzone` reads 0, beyond it the length is rescaled so the edge
  // maps to 0 and full deflection to 1, keeping the direction.
  static engine::Vec2 applyDeadzone(engine::Vec2 stick, float deadzone);

 private:
  bool playerReady() const;
  void checkSlowMotionEnd();
};

}  // namespace game
