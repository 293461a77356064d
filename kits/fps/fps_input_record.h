// The command record the first-person player reads every frame. A game puts a component derived
// from it on the player object and fills it from its own controls; fields nobody sets keep their
// false or 0 and command nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kits {

class FpsInputRecord : public engine::Component {
  COMMANDO_CLASS(FpsInputRecord)
 public:
  // Commands the player acts on.
  bool fireHold = false;
  bool sprintHold = false;
  bool zoomHold = false;
  bool useHold = false;
  bool usePress = false;
  bool grenadeHold = false;
  bool bulletTimePress = false;
  bool selectNextPress = false;
  bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
  float moveX = 0.f;  // sideways, -1..1
  float moveY = 0.f;  // forward, -1..1

  // Commands of the full kit that the touch game never sets.
  bool firePress = false, reloadPress = false, fireModePress = false;
  bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false;
  bool zoomPress = false, leanLeftHold = false, leanRightHold = false, usePressUp = false;
  bool toggleCameraHold = false, toggleCameraDown = false, deadzonePress = false;
  bool meleePress = false, flashlightPress = false, holsterPress = false, dropPress = false;
  bool moveHold = false, movePress = false, throwHold = false, helpPress = false;
  bool menuPress = false, pausePress = false, selectPrevPress = false, selectGrenPress = false;
  bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false;
  bool selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false;
  bool selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false;
  bool selectWeap0Press = false;
  float mouseWheel = 0.f;
  engine::Vec2 lookInput{0.f};
  float lookX = 0.f, lookY = 0.f;
  bool dpadUpPress = false, dpadDownPress = false, dpadLeftPress = false, dpadRightPress = false;
  bool dpadUpHold = false, dpadDownHold = false, dpadLeftHold = false, dpadRightHold = false;
  bool dpadUpState = false, dpadDownState = false, dpadLeftState = false, dpadRightState = false;
};

}  // namespace kits
