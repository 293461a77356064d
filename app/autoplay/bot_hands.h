// The bot's hands: everything it does to the game goes through here, and is what a player's
// fingers do. Clicks on screen buttons through the event system's hit test; the movement stick,
// the look pad and the touch buttons through the touch kit's finger controls. A covering advert is
// closed by clicking its close button, as a player would.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}
namespace kits {
class TouchPad;
class VirtualJoystick;
}  // namespace kits

namespace app::autoplay {

class BotHands {
 public:
  // A finger sweeps at most this far over the look pad in one frame (a quick swipe), and lifts
  // and comes down again after this much travel, as on a pad half a screen wide.
  static constexpr float kMaxSwipePixels = 80.f;
  static constexpr float kStrokePixels = 900.f;
  static constexpr int kLiftFrames = 2;

  // Clicks the button on `object`. False when the click did not reach it (hidden, fading in,
  // covered); `why` then says why. When an advert covers it, its close button is clicked instead
  // (still false: the button asked for was not clicked).
  bool click(engine::Engine& e, engine::GameObject object, std::string* why = nullptr);
  // Clicks the button at this path of object names from a scene root.
  bool clickPath(engine::Engine& e, const std::string& path, std::string* why = nullptr);

  // Holds the movement stick at (x, y) (each -1..1) or lets it go. No effect while the level has
  // no active stick.
  void holdStick(engine::Engine& e, engine::Vec2 axes);
  void releaseStick(engine::Engine& e);
  // Drags over the look pad by this many pixels this frame (x right, y up the screen), within a
  // swipe's limits; returns the pixels actually dragged.
  engine::Vec2 drag(engine::Engine& e, engine::Vec2 pixels);
  // Pixels of the look pad to one of its axis units (0 while the scene has no pad).
  float padPixelsPerUnit(engine::Engine& e);
  void liftLookFinger(engine::Engine& e);
  // Presses or lets go of the touch button on that object (a virtual button of the touch kit).
  bool press(engine::GameObject object);
  void releaseButton(engine::GameObject object);
  bool isPressed(engine::GameObject object) const;
  // Lets go of everything held.
  void releaseAll(engine::Engine& e);
  // The object at this path of names from a scene root, shown or hidden (null when there is
  // none). Found once and kept while it lives; a path not found is looked for again a few frames
  // later.
  engine::GameObject control(engine::Engine& e, std::string_view path);

  int clicks() const { return clicks_; }
  int advertsClosed() const { return advertsClosed_; }

 private:
  bool closeAdvertOver(engine::Engine& e, engine::GameObject cover);
  kits::TouchPad* pad(engine::Engine& e);
  kits::VirtualJoystick* stick(engine::Engine& e);

  struct Found {
    std::string path;
    engine::GameObject object;
    uint64_t soughtAt = 0;  // frame + 1 of the search
  };
  std::vector<Found> found_;
  engine::Ref<kits::TouchPad> pad_;
  engine::Ref<kits::VirtualJoystick> stick_;
  uint64_t padSoughtAt_ = 0;
  uint64_t stickSoughtAt_ = 0;

  std::vector<engine::GameObject> pressed_;
  float strokeTravel_ = 0.f;
  int liftedFrames_ = 0;
  bool dragging_ = false;
  int clicks_ = 0;
  int advertsClosed_ = 0;
};

}  // namespace app::autoplay
