/*
 * Hands out each frame's touches in two passes. First every live control continues or loses the
 * finger it has; then touches that have just begun are offered to free controls in list order.
 * Controls are kept as handles and resolved anew each frame, so a destroyed one leaves the list by
 * itself. The finger id stored in each control is the state both passes share.
 */
#include "kits/touch/touch_controls_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "kits/touch/touch_control.h"

namespace kits {

using engine::Touch;
using engine::TouchPhase;

TouchControlsSystem* TouchControlsSystem::find() {
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? e->system<TouchControlsSystem>() : nullptr;
}

void TouchControlsSystem::add(TouchControl& control) {
  if (std::find(controls_.begin(), controls_.end(), control.handleId()) == controls_.end())
    controls_.push_back(control.handleId());
}

void TouchControlsSystem::readInput() {
  // Controls enabled before this system existed could not sign up; pick them up once.
  if (!scanned_) {
    // Set before the search, so it is tried once only; add() skips controls that have signed up
    // already.
    scanned_ = true;
    if (auto* e = engine::Engine::currentOrNull())
      for (TouchControl* c : e->findObjectsOfType<TouchControl>(true))
        add(*c);
  }
  // Scratch lists kept between frames for their capacity only; emptied before returning.
  std::vector<TouchControl*>& live = live_;
  std::vector<TouchControl*>& taking = taking_;
  live.clear();
  taking.clear();
  // The predicate also fills `live` in list order, and that order decides who wins a touch two
  // zones claim.
  std::erase_if(controls_, [&](engine::HandleId id) {
    auto* c = engine::componentCast<TouchControl>(engine::resolveComponentHandle(id));
    if (!c || c->isDestroyed()) return true;
    live.push_back(c);
    return false;
  });

  const engine::Vec2 screen(static_cast<float>(input_.screenWidth()),
                            static_cast<float>(input_.screenHeight()));
  const int n = input_.touchCount();
  auto touchOf = [&](int finger) -> std::optional<Touch> {
    for (int i = 0; i < n; ++i)
      if (Touch t = input_.touch(i); t.fingerId == finger) return t;
    return std::nullopt;
  };

  // A modal layer (a full-screen advert) takes every finger, and a paused application has none:
  // the controls let go.
  const auto* ui = engine::currentSystem<engine::UiSystem>();
  const engine::Engine* eng = engine::Engine::currentOrNull();
  const bool modal = (ui && ui->hasModal()) || (eng && eng->applicationPaused());
  for (TouchControl* c : live) {
    if (modal || !c->isActiveAndEnabled() || !c->acceptsTouches()) {
      c->dropFinger();
      continue;
    }
    taking.push_back(c);
    // Runs for controls without a finger too, so a per-frame value is cleared even when no touch
    // call follows.
    c->beginFrame();
    if (c->finger_ < 0) continue;
    // A finger missing from this frame's touches counts as lifted, like an Ended one.
    const std::optional<Touch> t = touchOf(c->finger_);
    // A Began touch under our id is a new finger: ours lifted while we were not looking.
    if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Began)
      c->touchHeld(*t, screen);
    else
      c->dropFinger();
  }

  for (int i = 0; i < n; ++i) {
    const Touch t = input_.touch(i);
    if (t.phase != TouchPhase::Began) continue;
    // An id that some control already follows is not handed out again.
    if (std::any_of(taking.begin(), taking.end(),
                    [&](const TouchControl* c) { return c->finger_ == t.fingerId; }))
      continue;
    for (TouchControl* c : taking) {
      if (c->finger_ >= 0 || !c->claims(t.position, screen)) continue;
      // The id is stored first, so touched() is already true inside touchBegan and a later touch
      // in this loop passes the control by.
      c->finger_ = t.fingerId;
      c->touchBegan(t, screen);
      break;
    }
  }
  live.clear();
  taking.clear();
}

TouchControlsSystem& installTouchControls(engine::Engine& e) {
  // A repeated call returns the system already there and adds nothing.
  if (auto* s = e.system<TouchControlsSystem>()) return *s;
  auto* input = e.system<engine::InputSystem>();
  if (!input) input = &e.addSystem<engine::InputSystem>();
  return e.addSystem<TouchControlsSystem>(*input);
}

void TouchControls::setCompatibility(bool on) {
  if (auto* s = TouchControlsSystem::find())
    s->compatibility = on;
  else
    engine::logOnce("kits.touch.compatibility",
                    "TouchControls::setCompatibility without a TouchControlsSystem");
}

bool TouchControls::compatibility() {
  auto* s = TouchControlsSystem::find();
  return s && s->compatibility;
}

}  // namespace kits
