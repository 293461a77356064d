/*
 * Turns touch controls into the command fields that the first-person player reads. Button
 * operations store their state at once, while update() combines the direction flags with the
 * stick, applies the dead zone and derives sprinting and firing. allowSlomoEffetct() sets a
 * deadline on the real-time clock, and update() watches it and calls the levelFlow hooks when it
 * has passed. All of update() is skipped while the player is missing or restarting.
 */
#include "game/player/input_control.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace game {

InputControl::SlowMotionEnd InputControl::levelFlow;

const engine::ClassInfo& InputControl::staticClassInfo() {
  using I = InputControl;
  static const auto info =
      engine::describeClass<I, kits::FpsInputRecord>("InputControl", [](auto& c) {
        c.field("FPSPlayerComponent", &I::FPSPlayerComponent);
        c.field("moveXButton", &I::moveXButton);
        c.field("moveYButton", &I::moveYButton);
        c.field("deadzone", &I::deadzone);
        c.field("moveInput", &I::moveInput);
        c.field("Joystick", &I::Joystick);
        c.field("canSlowMotion", &I::canSlowMotion);
        c.field("slowMotionTime", &I::slowMotionTime);
        c.field("canFire", &I::canFire);
        c.field("canZoom", &I::canZoom);
        c.field("ItemPickUpObj", &I::ItemPickUpObj);
        c.field("ItemInfoTxt", &I::ItemInfoTxt);
        c.op("Fire_UI", &I::Fire_UI);
        c.op("Zoom_UI", &I::Zoom_UI);
        c.op("ThrowGrenades", &I::ThrowGrenades);
        c.op("SwitchWeapon", &I::SwitchWeapon);
        c.op("PickWeapon", &I::PickWeapon);
        // By name with the one argument the table allows: shown or hidden, without item text.
        c.opFn("ShowPickUpControls", engine::ArgKind::Bool,
               [](I& i, const engine::Arg& v) { i.ShowPickUpControls(std::get<bool>(v), ""); });
        c.op("enableJoystick", &I::enableJoystick);
        // By name the only caller's form: allowed, for the given real seconds.
        c.opFn("allowSlomoEffetct", engine::ArgKind::Float,
               [](I& i, const engine::Arg& v) { i.allowSlomoEffetct(true, std::get<float>(v)); });
      });
  return info;
}

void InputControl::start() {
  FPSPlayerComponent = getComponent<kits::FPSPlayer>();
  if (!FPSPlayerComponent) return;
  // The kit reports its reticle changes through a callback; this record is where they land.
  engine::Ref<InputControl> self(this);
  // The callback holds a Ref and tests it instead of capturing `this`, because the player may keep
  // the callback longer than this record exists.
  FPSPlayerComponent->onPickUpReticle = [self](bool canShow, const std::string& info) {
    if (InputControl* i = self.get()) i->ShowPickUpControls(canShow, info);
  };
}

bool InputControl::playerReady() const {
  return FPSPlayerComponent && !FPSPlayerComponent->restarting;
}

// With a zone of 0.25, a stick at 0.5 gives (0.5 - 0.25) / 0.75 = 0.33 and full deflection gives
// 1. The early return also keeps a centred stick from dividing by a length of 0. The zone must
// stay below 1, or the last divisor becomes 0.
engine::Vec2 InputControl::applyDeadzone(engine::Vec2 stick, float zone) {
  float m = glm::length(stick);
  if (m < zone) return engine::Vec2(0.f);
  return stick / m * ((m - zone) / (1.f - zone));
}

void InputControl::update() {
  if (!playerReady()) {
    // Firing stops for a missing or restarting player, but canFire is kept, so fireHold follows
    // the button again once the player is ready.
    fireHold = false;
    return;
  }
  checkSlowMotionEnd();

  // Opposite directions held together cancel to 0, the same as neither.
  moveXButton = leftHold == rightHold ? 0.f : (leftHold ? -1.f : 1.f);
  moveYButton = forwardHold == backHold ? 0.f : (forwardHold ? 1.f : -1.f);

  engine::Vec2 stick(0.f);
  if (Joystick) stick = Joystick->axes();
  moveInput = applyDeadzone(stick, deadzone);
  // Measured on the raw stick. After the dead zone a vertical deflection of 0.75 is only 0.67, so
  // testing moveInput would make sprinting need a longer push.
  sprintHold = std::fabs(stick.y) >= kSprintDeflection;

  moveX = moveXButton + moveInput.x;
  moveY = moveYButton + moveInput.y;
  fireHold = canFire;
}

// Started at 100 s for 3 s, the slow motion ends on the first update after 103 s. While holds()
// returns true the deadline is left alone, so once the hold is lifted the next update ends it.
void InputControl::checkSlowMotionEnd() {
  if (!canSlowMotion || !(engine::Time::realtimeSinceStartup() > slowMotionTime)) return;
  if (levelFlow.holds && levelFlow.holds()) return;
  // Cleared before ended() is called, so the level is finished once per slow motion and a new one
  // started inside ended() would not be wiped out.
  canSlowMotion = false;
  bulletTimePress = false;
  if (levelFlow.ended) levelFlow.ended();
}

void InputControl::allowSlomoEffetct(bool allow, float forTime) {
  canSlowMotion = allow;
  slowMotionTime = engine::Time::realtimeSinceStartup() + forTime;
  bulletTimePress = true;
}

void InputControl::Fire_UI(bool fire) {
  canFire = fire;
}

void InputControl::Zoom_UI(bool zoom) {
  canZoom = zoom;
  zoomHold = !zoomHold;
}

void InputControl::ThrowGrenades(bool value) {
  grenadeHold = value;
}

void InputControl::SwitchWeapon(bool value) {
  selectNextPress = value;
}

void InputControl::PickWeapon(bool value) {
  usePress = useHold = value;
}

void InputControl::ShowPickUpControls(bool canShow, const std::string& itemInfo) {
  if (ItemInfoTxt) ItemInfoTxt->text = itemInfo;
  if (ItemPickUpObj) ItemPickUpObj.setActive(canShow);
}

void InputControl::enableJoystick(bool enable) {
  if (!Joystick) return;
  Joystick->setActivated(enable);
  Joystick->setEnabled(enable);
}

}  // namespace game
