/*
 * Collects input as it is fed between frames and turns it into the steady view one frame reads.
 * The feeding methods pass the call to note() and change the fed state; readInput then copies
 * touches, buttons, keys and pointer movement into views and clears the one-frame flags. The
 * touch, button and key accessors answer from those views, so what is fed after a read shows only
 * at the next one. Fed axes are the exception and are read directly.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cctype>

#include "engine/core/trace.h"

namespace engine {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& ch : out)
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

bool validButton(int b) {
  return b >= 0 && b < InputSystem::kPointerButtons;
}

}  // namespace

int InputSystem::beginTouch(float x, float y, bool fromPointer) {
  note({.kind = InputEvent::Kind::BeginTouch, .x = x, .y = y, .down = fromPointer});
  // An ended touch keeps its id until readInput removes it. With 0 and 1 listed the new finger
  // gets 2; with only 1 listed it gets 0.
  int id = 0;
  // Lowest free id, like phones number their fingers.
  while (std::any_of(fedTouches_.begin(), fedTouches_.end(),
                     [id](const FedTouch& t) { return t.id == id; }))
    ++id;
  FedTouch t;
  t.id = id;
  t.position = t.readPosition = Vec2(x, y);
  t.fromPointer = fromPointer;
  fedTouches_.push_back(t);
  return id;
}

InputSystem::FedTouch* InputSystem::liveTouch(int fingerId) {
  // Searches from the newest touch, so a negative id finds the latest finger still down. An ended
  // touch is skipped even when its id matches.
  for (auto it = fedTouches_.rbegin(); it != fedTouches_.rend(); ++it)
    if (!it->ended && (fingerId < 0 || it->id == fingerId)) return &*it;
  return nullptr;
}

void InputSystem::moveTouch(float x, float y, int fingerId) {
  note({.kind = InputEvent::Kind::MoveTouch, .id = fingerId, .x = x, .y = y});
  if (FedTouch* t = liveTouch(fingerId))
    t->position = Vec2(x, y);
  else
    logOnce("input.moveTouch", "moveTouch: no finger is down");
}

void InputSystem::endTouch(int fingerId) {
  note({.kind = InputEvent::Kind::EndTouch, .id = fingerId});
  // Only marks the touch; readInput removes it once a frame has been shown the end.
  if (FedTouch* t = liveTouch(fingerId))
    t->ended = true;
  else
    logOnce("input.endTouch", "endTouch: no finger is down");
}

void InputSystem::setPointer(float x, float y, bool down) {
  // The position goes first because setPointerButton stamps the press or release with pointer_.
  setPointerPosition(x, y);
  setPointerButton(0, down);
}

void InputSystem::setPointerPosition(float x, float y) {
  note({.kind = InputEvent::Kind::PointerPosition, .x = x, .y = y});
  pointer_ = Vec2(x, y);
}

void InputSystem::addPointerMotion(float dx, float dy) {
  note({.kind = InputEvent::Kind::PointerMotion, .x = dx, .y = dy});
  // Summed, since several motions may arrive before the next read, and kept apart from pointer_,
  // which does not move.
  pointerMotion_ += Vec2(dx, dy);
}

void InputSystem::applicationPause(bool paused) {
  // Resuming does not take the capture back.
  if (paused) pointerCaptured_ = false;
}

void InputSystem::setPointerButton(int button, bool down) {
  // Noted before the checks, so a rejected or repeated call is passed on too.
  note({.kind = InputEvent::Kind::PointerButton, .id = button, .down = down});
  if (!validButton(button)) return;
  Button& b = buttons_[static_cast<size_t>(button)];
  // A repeat of the current state must not count as a new press or release.
  if (down == b.held) return;
  b.held = down;
  if (down) {
    // Stays set until the next readInput, so a click that goes down and up between two reads still
    // shows both down and up, with held false.
    b.pressed = true;
    b.pressAt = pointer_;
  } else {
    b.released = true;
    b.releaseAt = pointer_;
  }
}

void InputSystem::setKey(std::string_view name, bool down) {
  note({.kind = InputEvent::Kind::Key, .down = down, .name = std::string(name)});
  // Stored in lower case to match the lookups, which lower their names too. The entry is created
  // at first use.
  KeyState& k = keys_[lower(name)];
  if (down == k.held) return;
  k.held = down;
  (down ? k.pressed : k.released) = true;
}

void InputSystem::setAxis(std::string_view name, float value) {
  note({.kind = InputEvent::Kind::Axis, .x = value, .name = std::string(name)});
  fedAxes_[std::string(name)] = value;
}

void InputSystem::clearAxis(std::string_view name) {
  note({.kind = InputEvent::Kind::ClearAxis, .name = std::string(name)});
  auto it = fedAxes_.find(name);
  if (it != fedAxes_.end()) fedAxes_.erase(it);
}

void InputSystem::setScreenSize(int width, int height) {
  note({.kind = InputEvent::Kind::ScreenSize, .width = width, .height = height});
  if (width <= 0 || height <= 0) {
    log("setScreenSize: ignoring " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

void InputSystem::setFeedListener(std::function<void(const InputEvent&)> listener) {
  listener_ = std::move(listener);
}

void InputSystem::feed(const InputEvent& ev) {
  using Kind = InputEvent::Kind;
  // Goes through the same methods as live input, so a replayed event meets the same checks and is
  // noted again.
  switch (ev.kind) {
    case Kind::BeginTouch:
      beginTouch(ev.x, ev.y, ev.down);
      return;
    case Kind::PointerMotion:
      addPointerMotion(ev.x, ev.y);
      return;
    case Kind::PointerCapture:
      setPointerCaptured(ev.down);
      return;
    case Kind::MoveTouch:
      moveTouch(ev.x, ev.y, ev.id);
      return;
    case Kind::EndTouch:
      endTouch(ev.id);
      return;
    case Kind::PointerPosition:
      setPointerPosition(ev.x, ev.y);
      return;
    case Kind::PointerButton:
      setPointerButton(ev.id, ev.down);
      return;
    case Kind::Key:
      setKey(ev.name, ev.down);
      return;
    case Kind::Axis:
      setAxis(ev.name, ev.x);
      return;
    case Kind::ClearAxis:
      clearAxis(ev.name);
      return;
    case Kind::ScreenSize:
      setScreenSize(ev.width, ev.height);
      return;
  }
}

// Copies the button and clears its one-frame flags, so it must run once per read: a second call
// would lose down and up.
InputSystem::ButtonView InputSystem::viewOf(Button& b) {
  ButtonView v;
  v.held = b.held;
  v.down = b.pressed;
  v.up = b.released;
  v.pressAt = b.pressAt;
  v.releaseAt = b.releaseAt;
  b.pressed = b.released = false;
  return v;
}

void InputSystem::readInput() {
  touches_.clear();
  for (FedTouch& f : fedTouches_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.fromPointer = f.fromPointer;
    // A new touch is shown as Began even if it has already ended. A tap that begins and ends
    // between two reads gives Began in this one and Ended in the next.
    if (!f.shown) {
      t.phase = TouchPhase::Began;
      f.shown = true;
      fingerSeen_ = fingerSeen_ || !f.fromPointer;
    } else {
      // Movement since the last read, however many moves were fed: x going 10, 14, 20 gives 10. An
      // ended touch still carries its last movement.
      t.deltaPosition = f.position - f.readPosition;
      if (f.ended)
        t.phase = TouchPhase::Ended;
      else if (t.deltaPosition != Vec2(0.f))
        t.phase = TouchPhase::Moved;
      else
        t.phase = TouchPhase::Stationary;
    }
    f.readPosition = f.position;
    touches_.push_back(t);
  }
  // Testing ended alone would drop a tap that this read has only shown as Began, and its Ended
  // phase would never appear.
  std::erase_if(fedTouches_, [this](const FedTouch& f) {
    return f.ended && std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
             return t.fingerId == f.id && t.phase == TouchPhase::Ended;
           });
  });

  // Position change plus captured motion: x from 100 to 110 with a motion of 5 gives 15. The view
  // and the motion are reset only afterwards; otherwise this would lose the movement, and without
  // the reset the next read would count it again.
  pointerDelta_ = pointer_ - pointerView_ + pointerMotion_;
  pointerView_ = pointer_;
  pointerMotion_ = Vec2(0.f);
  for (size_t i = 0; i < buttons_.size(); ++i)
    buttonViews_[i] = viewOf(buttons_[i]);

  for (auto& [name, k] : keys_) {
    // Keys hold the fed state and the frame's view in one entry, so the view is copied before the
    // flags are cleared.
    k.viewHeld = k.held;
    k.viewDown = k.pressed;
    k.viewUp = k.released;
    k.pressed = k.released = false;
  }
}

Touch InputSystem::touch(int i) const {
  // An index out of range gives a default Touch.
  if (i < 0 || i >= touchCount()) return Touch{};
  return touches_[static_cast<size_t>(i)];
}

bool InputSystem::pointerHeld(int button) const {
  return validButton(button) && buttonViews_[static_cast<size_t>(button)].held;
}

bool InputSystem::pointerDown(int button) const {
  return validButton(button) && buttonViews_[static_cast<size_t>(button)].down;
}

bool InputSystem::pointerUp(int button) const {
  return validButton(button) && buttonViews_[static_cast<size_t>(button)].up;
}

Vec2 InputSystem::pointerPressPosition(int button) const {
  return validButton(button) ? buttonViews_[static_cast<size_t>(button)].pressAt : Vec2(0.f);
}

Vec2 InputSystem::pointerReleasePosition(int button) const {
  return validButton(button) ? buttonViews_[static_cast<size_t>(button)].releaseAt : Vec2(0.f);
}

bool InputSystem::keyHeld(std::string_view name) const {
  // Uses find so that asking about a key never fed adds no entry.
  auto it = keys_.find(lower(name));
  return it != keys_.end() && it->second.viewHeld;
}

bool InputSystem::keyDown(std::string_view name) const {
  auto it = keys_.find(lower(name));
  return it != keys_.end() && it->second.viewDown;
}

bool InputSystem::keyUp(std::string_view name) const {
  auto it = keys_.find(lower(name));
  return it != keys_.end() && it->second.viewUp;
}

float InputSystem::keyAxis(const char* neg1, const char* neg2, const char* pos1,
                           const char* pos2) const {
  // Opposite directions cancel to 0, and holding both keys of one direction still gives 1, not 2.
  float v = 0.f;
  if (keyHeld(neg1) || keyHeld(neg2)) v -= 1.f;
  if (keyHeld(pos1) || keyHeld(pos2)) v += 1.f;
  return v;
}

float InputSystem::axis(std::string_view name) const {
  auto fed = fedAxes_.find(name);
  // A fed value wins over mouse and keys, even when it is 0, until clearAxis removes it. Axis
  // names are not lowered as key names are.
  if (fed != fedAxes_.end()) return fed->second;
  if (name == "Mouse X") return pointerDelta_.x * mouseSensitivity;
  // Screen y grows downwards; looking up should read positive.
  if (name == "Mouse Y") return -pointerDelta_.y * mouseSensitivity;
  if (name == "Horizontal") return keyAxis("a", "left", "d", "right");
  if (name == "Vertical") return keyAxis("s", "down", "w", "up");
  return 0.f;
}

}  // namespace engine
