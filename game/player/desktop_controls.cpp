/*
 * Turns keyboard and mouse state into InputControl calls each frame. The order in update matters:
 * the hint is settled first, then the movement flags and key edges, then Escape and the loss of
 * the pointer, then capture by a click, and last the mouse buttons, which count only while the
 * pointer is captured. firing_ remembers the last fire state sent from here, so the mouse and the
 * touch fire button can share one control.
 */
#include "game/player/desktop_controls.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/platform/prefs_store.h"

namespace game {

namespace {

bool held(const engine::InputSystem& in, const char* a, const char* b) {
  return in.keyHeld(a) || in.keyHeld(b);
}

}  // namespace

const engine::ClassInfo& DesktopControls::staticClassInfo() {
  using D = DesktopControls;
  static const auto info =
      engine::describeClass<D, engine::Component>("DesktopControls", [](auto& c) {
        c.field("input", &D::input);
        c.field("lookPad", &D::lookPad);
        c.field("pauseTarget", &D::pauseTarget);
        c.field("hint", &D::hint);
        c.field("hintAfter", &D::hintAfter);
        c.field("hintSeconds", &D::hintSeconds);
        c.getter("pointerCaptured", [](const D&) {
          const engine::InputSystem* in = engine::Input::system();
          return in && in->pointerCaptured();
        });
        c.op("HideHint", &D::HideHint);
      });
  return info;
}

const char* DesktopControls::hintText() {
  return "W A S D or arrows: move    Click the view: mouse look\n"
         "Left button: fire    Right button: zoom    Q: switch weapon\n"
         "G: grenade    E: pick up    Esc: pause";
}

// Only marks the hint as owed; update shows it later. With no hint object the flag stays false, so
// update can use hint without checking it again.
void DesktopControls::start() {
  // Once, on the first level.
  hintDue_ = hint.valid() && engine::PrefsStore::getInt("SelectedLevel") == 0;
}

void DesktopControls::HideHint() {
  if (hint.valid()) hint.setActive(false);
}

// Forwards changes only. Sending false on each idle frame would cancel a shot held on the touch
// fire button.
void DesktopControls::setFiring(bool on) {
  if (on == firing_) return;
  firing_ = on;
  if (InputControl* ic = input.get()) ic->Fire_UI(on);
}

void DesktopControls::pressKey(const char* key, void (InputControl::*op)(bool)) {
  const engine::InputSystem* in = engine::Input::system();
  InputControl* ic = input.get();
  if (!in || !ic) return;
  // Edges only, so the matching touch button is not overruled while the key rests.
  if (in->keyDown(key)) (ic->*op)(true);
  if (in->keyUp(key)) (ic->*op)(false);
}

void DesktopControls::update() {
  engine::InputSystem* in = engine::Input::system();
  InputControl* ic = input.get();
  if (!in || !ic) return;
  // Keyboard help is for a desktop player: a finger on the screen (a phone, a tablet) drops it.
  if (in->fingerSeen()) {
    // hintDue_ covers a hint not shown yet, the pending invoke one already on screen.
    if (hintDue_ || isInvoking("HideHint")) {
      cancelInvoke("HideHint");
      HideHint();
    }
    hintDue_ = false;
  }
  // An empty hintAfter counts as already gone, so the hint then shows on the first update.
  if (hintDue_ && !(hintAfter.valid() && hintAfter.activeInHierarchy())) {
    hintDue_ = false;
    hint.setActive(true);
    invoke("HideHint", hintSeconds);
  }
  const Moment now = moment ? moment() : Moment::Playing;
  const bool playing = now == Moment::Playing;

  // Unlike the edge-driven keys below, these four flags are overwritten every frame with the
  // current key state.
  ic->forwardHold = held(*in, "w", "up");
  ic->backHold = held(*in, "s", "down");
  ic->leftHold = held(*in, "a", "left");
  ic->rightHold = held(*in, "d", "right");
  pressKey("q", &InputControl::SwitchWeapon);
  pressKey("g", &InputControl::ThrowGrenades);
  pressKey("e", &InputControl::PickWeapon);

  if (in->keyDown("escape")) {
    in->setPointerCaptured(false);
    if (now != Moment::Other && pauseTarget.valid()) engine::sendMessage(pauseTarget, "GamePause");
  }
  if (!playing) in->setPointerCaptured(false);

  // A mouse click on the view (not on a button) takes the pointer for mouse look.
  kits::TouchPad* pad = lookPad.get();
  if (playing && !in->pointerCaptured() && pad && pad->touched()) {
    for (int i = 0; i < in->touchCount(); ++i) {
      const engine::Touch t = in->touch(i);
      // Only the pointer's own press on the pad captures; a finger dragging the same pad keeps
      // normal touch aiming.
      if (t.fingerId != pad->fingerId() || !t.fromPointer) continue;
      pad->releaseDrag();
      in->setPointerCaptured(true);
      break;
    }
  }
  // Read again because the loop above may just have captured the pointer.
  const bool captured = in->pointerCaptured();
  // Losing the capture, by Escape or a pause, also releases the trigger here.
  setFiring(captured && in->pointerHeld(0));
  // Zoom_UI flips on every call, so only the press is sent; sending the release too would undo the
  // zoom at once.
  if (captured && in->pointerDown(1)) ic->Zoom_UI(true);
}

// No update follows to notice a released button, so held fire and the pointer are let go here.
void DesktopControls::onDisable() {
  setFiring(false);
  if (engine::InputSystem* in = engine::Input::system()) in->setPointerCaptured(false);
}

}  // namespace game
