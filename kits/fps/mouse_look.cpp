/*
 * Turns look input into two target angles, lets the applied angles follow them, and writes those
 * to the objects: yaw to the parent, pitch to this one. The zoom is settled first each frame from
 * the command record and the current weapon, both searched for from this object up through its
 * parents.
 */
#include "kits/fps/mouse_look.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/visual/camera.h"
#include "kits/fps/fps_input_record.h"
#include "kits/fps/weapon_manager.h"

namespace kits {

const engine::ClassInfo& MouseLook::staticClassInfo() {
  using M = MouseLook;
  static const auto info = engine::describeClass<M, engine::Component>("MouseLook", [](auto& c) {
    c.field("touchAimingAllowed", &M::touchAimingAllowed);
    c.field("touchLookVector", &M::touchLookVector);
    c.field("inputFromTouch", &M::inputFromTouch);
    c.field("sensitivity", &M::sensitivity);
    c.field("workingSensitivity", &M::workingSensitivity);
    c.field("invertVertical", &M::invertVertical);
    c.field("rotationX", &M::rotationX);
    c.field("rotationY", &M::rotationY);
    c.field("fieldOfView", &M::fieldOfView);
    c.field("zoomedFieldOfView", &M::zoomedFieldOfView);
    c.op("SetTouchAimingAllowed", &M::setTouchAimingAllowed);
    c.op("SetSensitivity", &M::setSensitivity);
  });
  return info;
}

namespace {

// Keeps a turned-around angle within one revolution before the limits apply.
float clampAngle(float angle, float lo, float hi) {
  // Takes off one turn at most: 370 becomes 10, while a pitch of 100 is left for the clamp to cut
  // to 85.
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return std::clamp(angle, lo, hi);
}

}  // namespace

void MouseLook::start() {
  // Starting level with the targets keeps a smoothed view from sweeping in from zero.
  appliedX_ = rotationX;
  appliedY_ = rotationY;
}

void MouseLook::update() {
  updateZoom();
  float timeScale = engine::Time::timeScale();
  float dt = engine::Time::deltaTime();
  // An average over a few frames, so one long frame does not count as a stall.
  smoothedDeltaTime_ = smoothedDeltaTime_ <= 0.f ? dt : smoothedDeltaTime_ * 0.8f + dt * 0.2f;
  // The zoom above has already run, so it keeps working while looking is off or time stands still.
  if (!touchAimingAllowed || timeScale <= 0.f || smoothedDeltaTime_ <= 0.f) return;

  engine::Vec2 in = inputFromTouch ? touchLookVector
                                   : engine::Vec2(engine::Input::getAxis("Mouse X"),
                                                  engine::Input::getAxis("Mouse Y"));
  // Slowed time slows the turn too: input 2 at sensitivity 4 gives 8 degrees at full speed and 2.8
  // at a time scale of 0.35.
  rotationX += in.x * workingSensitivity * timeScale;
  float dy = in.y * workingSensitivity * timeScale;
  rotationY += invertVertical ? -dy : dy;
  rotationX = clampAngle(rotationX, minimumX, maximumX);
  rotationY = clampAngle(rotationY, minimumY, maximumY);

  if (smoothSpeed > 0.f) {
    // The share of the gap closed this frame: speed 10 at 0.02 s closes a fifth. The cap at 1
    // stops a long frame from overshooting the target.
    float t = std::clamp(smoothSpeed * dt, 0.f, 1.f);
    appliedX_ += (rotationX - appliedX_) * t;
    appliedY_ += (rotationY - appliedY_) * t;
  } else {
    appliedX_ = rotationX;
    appliedY_ = rotationY;
  }
  engine::GameObject self = gameObject();
  engine::GameObject body = self.parent();
  engine::Quat yaw = engine::angleAxis(appliedX_, engine::kUp);
  // Positive angles look up; about +x a positive turn tips the view down.
  engine::Quat pitch = engine::angleAxis(-appliedY_, engine::kRight);
  if (body.valid()) {
    body.setLocalRotation(yaw);
    self.setLocalRotation(pitch);
  } else {
    // With no parent to carry the yaw, this object takes both; pitch applies first, then yaw about
    // the upright axis, so the horizon stays level.
    self.setLocalRotation(yaw * pitch);
  }
}

void MouseLook::updateZoom() {
  auto* record = gameObject().getComponentInParent<FpsInputRecord>();
  auto* weapons = gameObject().getComponentInParent<WeaponManager>();
  // The weapon in hand overwrites zoomedFieldOfView every frame; a value set elsewhere lasts only
  // while there is none.
  if (weapons)
    if (const WeaponSlot* w = weapons->currentWeapon()) zoomedFieldOfView = w->zoomFieldOfView;
  fieldOfView = record && record->zoomHold ? zoomedFieldOfView : normalFieldOfView;
  if (auto* camera = getComponent<engine::Camera>()) camera->fieldOfView = fieldOfView;
}

}  // namespace kits
