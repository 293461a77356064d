/*
 * Turns a horizontal finger drag into a heading. When a touch begins, its point and the angles so
 * far are stored; each move then computes the heading afresh from that pair, so frames without
 * movement lose nothing. The look-at runs first in update(), which lets a moving finger override
 * it for that frame.
 */
#include "game/player/rotate_camera_on_touch.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace game {

const engine::ClassInfo& RotateCameraOnTouch::staticClassInfo() {
  using R = RotateCameraOnTouch;
  static const auto info =
      engine::describeClass<R, engine::Component>("RotateCameraOnTouch", [](auto& c) {
        c.field("FirstPoint", &R::FirstPoint);
        c.field("SecondPoint", &R::SecondPoint);
        c.field("ThirdPoint", &R::ThirdPoint);
        c.field("xAngle", &R::xAngle);
        c.field("yAngle", &R::yAngle);
        c.field("zAngle", &R::zAngle);
        c.field("xAngleTemp", &R::xAngleTemp);
        c.field("yAngleTemp", &R::yAngleTemp);
        c.field("zAngleTemp", &R::zAngleTemp);
        c.field("lookAtTarget", &R::lookAtTarget);
      });
  return info;
}

void RotateCameraOnTouch::start() {
  xAngle = yAngle = zAngle = 0.f;
  gameObject().setRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
}

void RotateCameraOnTouch::update() {
  engine::GameObject self = gameObject();
  if (lookAtTarget) self.lookAt(lookAtTarget.position());
  if (engine::Input::touchCount() == 0) return;
  engine::Touch t = engine::Input::touch(0);
  if (t.phase == engine::TouchPhase::Began) {
    FirstPoint = engine::Vec3(t.position.x, t.position.y, 0.f);
    // Kept so that the next drag goes on from the heading the last one reached instead of jumping
    // back to zero.
    xAngleTemp = xAngle;
    yAngleTemp = yAngle;
    zAngleTemp = zAngle;
  }
  if (t.phase == engine::TouchPhase::Moved) {
    SecondPoint = engine::Vec3(t.position.x, t.position.y, 0.f);
    ThirdPoint = SecondPoint;
    auto width = static_cast<float>(engine::Input::screenWidth());
    auto height = static_cast<float>(engine::Input::screenHeight());
    // A finger 480 pixels right of its start on a screen 1920 wide adds 480 * 180 / 1920 = 45
    // degrees to the stored heading.
    xAngle = xAngleTemp + (SecondPoint.x - FirstPoint.x) * 180.f / width;
    yAngle = yAngleTemp + (SecondPoint.y - FirstPoint.y) * 90.f / height;
    self.setRotation(engine::angleAxis(xAngle, engine::kUp));
    engine::log("touch1");
  }
  engine::log("zvalue " + engine::formatShortest(xAngle));
}

}  // namespace game
