/*
 * Turns pointer and touch input into button clicks and slider moves. A press is remembered per
 * pointer, either as a GUI caption or as a widget handle, and later drags and releases act on that
 * record, not on whatever lies under the pointer by then. Hit tests for widgets go through one
 * helper that also applies the modal root and the interactable state. Separate entry points click
 * at once, by point or by object, without touching the remembered presses.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/internal/hit_test.h"
#include "engine/ui/layout.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

constexpr int kMouse = -1;

// Maps x linearly over the slider's screen rect: with the rect at 100 and 200 wide, x = 150 gives
// 0.25. A rect without width is left alone, which avoids dividing by zero.
void setSliderFromX(Slider& s, float x) {
  Rect r = screenRectOf(s.gameObject());
  if (r.width <= 0.f) return;
  s.setNormalizedValue((x - r.x) / r.width);
}

}  // namespace

Selectable* UiSystem::interactableHandlerAt(Vec2 at) const {
  Selectable* s = handlerOf(raycastAt(Engine::current(), at));
  // The modal root itself counts as inside, as does anything below it; a handler elsewhere is
  // treated as if nothing had been hit.
  if (s && modal_.valid() && !(s->gameObject() == modal_ || s->gameObject().isChildOf(modal_)))
    return nullptr;
  return s && s->isInteractable() ? s : nullptr;
}

// The GUI is asked first and, when it takes the press, no widget is looked up. A press on nothing
// is stored too, with neither target nor caption, and replaces an older press of the same pointer.
void UiSystem::press(int pointer, Vec2 at) {
  Press p;
  if (!modal_.valid()) p.guiCaption = gui_.buttonAt(at);
  if (p.guiCaption.empty()) {
    if (Selectable* s = interactableHandlerAt(at)) {
      p.target = s->handleId();
      if (auto* slider = dynamic_cast<Slider*>(s)) setSliderFromX(*slider, at.x);
    }
  }
  presses_[pointer] = p;
}

void UiSystem::drag(int pointer, Vec2 at) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  // The handle is resolved anew because the widget may be gone since the press. Only x matters, so
  // the pointer may slide off the widget and still move it.
  if (auto* slider = dynamic_cast<Slider*>(resolveComponentHandle(it->second.target)))
    if (slider->isInteractable()) setSliderFromX(*slider, at.x);
}

void UiSystem::release(int pointer, Vec2 at) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  Press p = it->second;
  // The record is copied and erased before the click, so a listener that asks isHeld sees the
  // button as up, and one that causes presses_ to be cleared does not invalidate p.
  presses_.erase(it);
  if (!p.guiCaption.empty()) {
    if (gui_.buttonAt(at) == p.guiCaption) gui_.pressNext(p.guiCaption);
    return;
  }
  auto* button = dynamic_cast<Button*>(resolveComponentHandle(p.target));
  // The release must hit the same button again, and it must still be interactable; sliding off
  // before letting go cancels the click.
  if (button && interactableHandlerAt(at) == button) button->click();
}

bool UiSystem::isHeld(const Selectable& widget) const {
  for (const auto& [pointer, p] : presses_)
    if (p.target == widget.handleId()) return true;
  return false;
}

bool UiSystem::isGuiHeld(const std::string& caption) const {
  // Widget presses are stored with an empty caption, so an empty argument would otherwise match
  // them.
  for (const auto& [pointer, p] : presses_)
    if (!caption.empty() && p.guiCaption == caption) return true;
  return false;
}

void UiSystem::uiEvents() {
  InputSystem* in = Engine::current().system<InputSystem>();
  if (!in) return;
  // A captured pointer has no place on screen: its buttons are the game's (fire), not clicks.
  const bool free = !in->pointerCaptured();
  const bool down = free && in->pointerDown(0), up = free && in->pointerUp(0);
  const bool held = free && in->pointerHeld(0);
  // Both in one frame: the order follows from whether the button is held now.
  if (down && up && held) release(kMouse, in->pointerReleasePosition(0));
  if (down) press(kMouse, in->pointerPressPosition(0));
  if (held) drag(kMouse, in->pointerPosition());
  if (up && !(down && held)) release(kMouse, in->pointerReleasePosition(0));

  for (int i = 0; i < in->touchCount(); ++i) {
    const Touch t = in->touch(i);
    switch (t.phase) {
      case TouchPhase::Began:
        press(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        drag(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        release(t.fingerId, t.position);
        break;
    }
  }
}

// Acts at once without recording a press, so isHeld and isGuiHeld do not change.
bool UiSystem::clickAt(Vec2 at) {
  if (gui_.pressAt(at)) return true;
  Selectable* s = interactableHandlerAt(at);
  if (auto* button = dynamic_cast<Button*>(s)) {
    button->click();
    return true;
  }
  if (auto* slider = dynamic_cast<Slider*>(s)) {
    setSliderFromX(*slider, at.x);
    return true;
  }
  return false;
}

// Checks run from the object's own state, through its place on screen, to what lies over it, and
// the first failure is the one reported. Nothing is clicked until all have passed, and why is left
// untouched on success.
bool UiSystem::clickObject(GameObject object, std::string* why) {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!object.valid()) return fail("no such object");
  Button* button = object.getComponent<Button>();
  if (!button) return fail(object.path() + " has no Button");
  if (!object.activeInHierarchy()) return fail("not active");
  if (!button->enabled()) return fail("Button is disabled");
  if (!underEnabledCanvas(object)) return fail("not under an enabled Canvas");
  const Vec2 at = screenRectOf(object).center();
  if (!Canvas::screenRect().contains(at))
    return fail("off screen at " + formatShortest(at.x) + " " + formatShortest(at.y));
  const GroupState groups = groupStateOf(object);
  if (!groups.blocksRaycasts)
    return fail("does not block raycasts (CanvasGroup on " + groups.notBlockingBy.path() + ")");
  // As in press, GUI buttons do not count while a modal root lives.
  if (std::string caption = modal_.valid() ? "" : gui_.buttonAt(at); !caption.empty())
    return fail("covered by GUI button '" + caption + "'");
  GameObject hit = raycastAt(Engine::current(), at);
  if (!hit.valid()) return fail("nothing takes the pointer there (empty rect?)");
  // Compares the widget that handles the hit, not the object hit, with the button.
  if (handlerOf(hit) != button) return fail("covered by " + hit.path());
  if (modal_.valid() && !object.isChildOf(modal_)) return fail("covered by " + modal_.path());
  // Asked last, so a button that is both covered and not interactable is reported as covered.
  if (std::string reason = button->notInteractableReason(); !reason.empty()) return fail(reason);
  button->click();
  return true;
}

}  // namespace engine
