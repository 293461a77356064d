// Player input for the frame loop. The window (or a scenario) feeds raw state between frames;
// readInput() turns it into the frame's view, which stays the same for the whole frame.
// Positions are screen pixels from the top-left, y down. Key names are lower case ("space",
// "escape", "a"); pointer buttons are 0 left, 1 right, 2 middle.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/input/input_event.h"
#include "engine/input/touch.h"

namespace engine {

class InputSystem : public System {
 public:
  static constexpr int kPointerButtons = 3;
  static constexpr int kDefaultScreenWidth = 1920;
  static constexpr int kDefaultScreenHeight = 1080;

  // ---- Feeding, between frames ----
  // A new finger; returns its id. A touch begun and ended before the same frame still reads
  // Began in that frame and Ended in the next. `fromPointer`: a mouse button stands in for it.
  int beginTouch(float x, float y, bool fromPointer = false);
  // Without an id these act on the most recently begun finger that is still down.
  void moveTouch(float x, float y, int fingerId = -1);
  void endTouch(int fingerId = -1);
  void setPointer(float x, float y, bool down);  // button 0
  void setPointerPosition(float x, float y);
  void setPointerButton(int button, bool down);
  // Motion of a captured pointer (pixels), which has no position of its own; it adds to the
  // frame's pointer delta.
  void addPointerMotion(float dx, float dy);
  void setKey(std::string_view name, bool down);
  // Fed axes ("Horizontal", a stick) override the computed ones until cleared.
  void setAxis(std::string_view name, float value);
  void clearAxis(std::string_view name);
  // Takes effect at once (the canvas follows it), not at the next frame.
  void setScreenSize(int width, int height);

  // Every feed above reaches the listener as it is made (a recording); one listener, an empty
  // one stops. A new kind of feed gets an InputEvent kind, a call of note() and a case in feed().
  void setFeedListener(std::function<void(const InputEvent&)> listener);
  // Makes the feed the event describes (a replay).
  void feed(const InputEvent& event);

  void readInput() override;
  // A paused application and a scene change let the pointer go.
  void applicationPause(bool paused) override;
  void beforeSceneUnload() override { pointerCaptured_ = false; }

  // ---- Pointer capture ----
  // The game asks for the pointer (a desktop shooter's mouse look): the window hides and holds
  // it and feeds its motion with addPointerMotion; its buttons then press pointer buttons, not
  // fingers. Takes effect at once.
  // The window lets it go too (focus lost), so it is fed and recorded like the rest.
  void setPointerCaptured(bool captured) {
    note({.kind = InputEvent::Kind::PointerCapture, .down = captured});
    pointerCaptured_ = captured;
  }
  bool pointerCaptured() const { return pointerCaptured_; }

  // ---- The frame's view ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // A neutral touch (id -1, Ended) when i is out of range.
  Touch touch(int i) const;
  Vec2 pointerPosition() const { return pointerView_; }
  Vec2 pointerDelta() const { return pointerDelta_; }
  bool pointerHeld(int button) const;
  bool pointerDown(int button) const;  // pressed since the previous frame
  bool pointerUp(int button) const;    // released since the previous frame
  // Where the last press and release of this frame happened (valid when down/up is true).
  Vec2 pointerPressPosition(int button) const;
  Vec2 pointerReleasePosition(int button) const;
  bool keyHeld(std::string_view name) const;
  bool keyDown(std::string_view name) const;
  bool keyUp(std::string_view name) const;
  // "Mouse X"/"Mouse Y": pointer motion this frame times mouseSensitivity, Mouse Y positive
  // upwards. "Horizontal"/"Vertical": -1/0/1 from a/d, w/s and the arrow keys. Fed axes win.
  // Unknown names read 0.
  float axis(std::string_view name) const;
  // Whether a real finger (not a mouse button standing in for one) has touched the screen since
  // the run began: a touch screen's player, who has no use for keyboard help.
  bool fingerSeen() const { return fingerSeen_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  float mouseSensitivity = 0.1f;

 private:
  struct FedTouch {
    int id = 0;
    Vec2 position{0.f};
    Vec2 readPosition{0.f};  // position at the last frame that showed it
    bool shown = false;
    bool ended = false;
    bool fromPointer = false;
  };
  struct Button {
    bool held = false;
    bool pressed = false;  // since the last readInput
    bool released = false;
    Vec2 pressAt{0.f}, releaseAt{0.f};
  };
  struct ButtonView {
    bool held = false, down = false, up = false;
    Vec2 pressAt{0.f}, releaseAt{0.f};
  };
  struct KeyState {
    bool held = false, pressed = false, released = false;  // fed
    bool viewHeld = false, viewDown = false, viewUp = false;
  };

  FedTouch* liveTouch(int fingerId);
  void note(const InputEvent& event) const {
    if (listener_) listener_(event);
  }
  static ButtonView viewOf(Button& b);
  float keyAxis(const char* neg1, const char* neg2, const char* pos1, const char* pos2) const;

  std::vector<FedTouch> fedTouches_;  // in the order they began
  std::vector<Touch> touches_;
  Vec2 pointer_{0.f};
  Vec2 pointerView_{0.f};
  Vec2 pointerDelta_{0.f};
  Vec2 pointerMotion_{0.f};  // fed captured motion since the last readInput
  bool pointerCaptured_ = false;
  bool fingerSeen_ = false;
  std::array<Button, kPointerButtons> buttons_{};
  std::array<ButtonView, kPointerButtons> buttonViews_{};
  std::map<std::string, KeyState, std::less<>> keys_;
  std::map<std::string, float, std::less<>> fedAxes_;
  int screenWidth_ = kDefaultScreenWidth;
  int screenHeight_ = kDefaultScreenHeight;
  std::function<void(const InputEvent&)> listener_;
};

}  // namespace engine
