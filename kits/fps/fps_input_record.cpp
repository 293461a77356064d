/*
 * Describes the input record to the engine's class system by pairing each field's name with a
 * pointer to its member. The list follows the header's order and covers all the fields declared
 * there, both those the player acts on and those of the full kit. A field added to the header has
 * to be added here too, or it will be missing from the description.
 */
#include "kits/fps/fps_input_record.h"

namespace kits {

const engine::ClassInfo& FpsInputRecord::staticClassInfo() {
  using R = FpsInputRecord;
  // Built on the first call and kept for the life of the program, so later calls return a
  // reference to the same object. The language makes this first initialisation happen once even if
  // several threads arrive together.
  static const auto info =
      engine::describeClass<R, engine::Component>("FpsInputRecord", [](auto& c) {
        c.field("fireHold", &R::fireHold);
        // FPSPlayer::move honours sprint only while moveY is above 0, so strafing or backing up
        // stays at walkSpeed.
        c.field("sprintHold", &R::sprintHold);
        c.field("zoomHold", &R::zoomHold);
        c.field("useHold", &R::useHold);
        // FPSPlayer compares this with the previous frame's value, so leaving it true for many
        // frames still counts as one press.
        c.field("usePress", &R::usePress);
        c.field("grenadeHold", &R::grenadeHold);
        // Despite its name this acts as a held state: FPSPlayer keeps bullet time on while it is
        // true and ends it when it turns false.
        c.field("bulletTimePress", &R::bulletTimePress);
        c.field("selectNextPress", &R::selectNextPress);
        c.field("leftHold", &R::leftHold);
        c.field("rightHold", &R::rightHold);
        c.field("forwardHold", &R::forwardHold);
        c.field("backHold", &R::backHold);
        // FPSPlayer clamps each axis to -1..1 and then shortens the combined vector to length 1,
        // so 1 on both axes moves no faster than 1 on one.
        c.field("moveX", &R::moveX);
        c.field("moveY", &R::moveY);
        c.field("firePress", &R::firePress);
        c.field("reloadPress", &R::reloadPress);
        c.field("fireModePress", &R::fireModePress);
        c.field("jumpHold", &R::jumpHold);
        c.field("jumpPress", &R::jumpPress);
        c.field("crouchHold", &R::crouchHold);
        c.field("proneHold", &R::proneHold);
        c.field("zoomPress", &R::zoomPress);
        c.field("leanLeftHold", &R::leanLeftHold);
        c.field("leanRightHold", &R::leanRightHold);
        c.field("usePressUp", &R::usePressUp);
        c.field("toggleCameraHold", &R::toggleCameraHold);
        c.field("toggleCameraDown", &R::toggleCameraDown);
        c.field("deadzonePress", &R::deadzonePress);
        c.field("meleePress", &R::meleePress);
        c.field("flashlightPress", &R::flashlightPress);
        c.field("holsterPress", &R::holsterPress);
        c.field("dropPress", &R::dropPress);
        c.field("moveHold", &R::moveHold);
        c.field("movePress", &R::movePress);
        c.field("throwHold", &R::throwHold);
        c.field("helpPress", &R::helpPress);
        c.field("menuPress", &R::menuPress);
        c.field("pausePress", &R::pausePress);
        c.field("selectPrevPress", &R::selectPrevPress);
        c.field("selectGrenPress", &R::selectGrenPress);
        c.field("selectWeap1Press", &R::selectWeap1Press);
        c.field("selectWeap2Press", &R::selectWeap2Press);
        c.field("selectWeap3Press", &R::selectWeap3Press);
        c.field("selectWeap4Press", &R::selectWeap4Press);
        c.field("selectWeap5Press", &R::selectWeap5Press);
        c.field("selectWeap6Press", &R::selectWeap6Press);
        c.field("selectWeap7Press", &R::selectWeap7Press);
        c.field("selectWeap8Press", &R::selectWeap8Press);
        c.field("selectWeap9Press", &R::selectWeap9Press);
        c.field("selectWeap0Press", &R::selectWeap0Press);
        c.field("mouseWheel", &R::mouseWheel);
        c.field("lookInput", &R::lookInput);
        c.field("lookX", &R::lookX);
        c.field("lookY", &R::lookY);
        c.field("dpadUpPress", &R::dpadUpPress);
        c.field("dpadDownPress", &R::dpadDownPress);
        c.field("dpadLeftPress", &R::dpadLeftPress);
        c.field("dpadRightPress", &R::dpadRightPress);
        c.field("dpadUpHold", &R::dpadUpHold);
        c.field("dpadDownHold", &R::dpadDownHold);
        c.field("dpadLeftHold", &R::dpadLeftHold);
        c.field("dpadRightHold", &R::dpadRightHold);
        c.field("dpadUpState", &R::dpadUpState);
        c.field("dpadDownState", &R::dpadDownState);
        c.field("dpadLeftState", &R::dpadLeftState);
        c.field("dpadRightState", &R::dpadRightState);
      });
  return info;
}

}  // namespace kits
