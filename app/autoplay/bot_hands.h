// The bot's hands: everything it does to the game goes through here, and is what a player's
// fingers do. Clicks on screen buttons through the event system's hit test; the movement stick,
// the look pad and the touch buttons through the touch kit's finger controls. A covering advert is
// closed by clicking its close button, as a player would.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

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
  void liftLookFinger(engine::Engine& e);
  // Presses or lets go of the touch button on that object (a virtual button of the touch kit).
  bool press(engine::GameObject object);
  void releaseButton(engine::GameObject object);
  bool isPressed(engine::GameObject object) const;
  // Lets go of everything held.
  void releaseAll(engine::Engine& e);

  int clicks() const { return clicks_; }
  int advertsClosed() const { return advertsClosed_; }

 private:
  bool closeAdvertOver(engine::Engine& e, engine::GameObject cover);

  std::vector<engine::GameObject> pressed_;
  float strokeTravel_ = 0.f;
  int liftedFrames_ = 0;
  bool dragging_ = false;
  int clicks_ = 0;
  int advertsClosed_ = 0;
};

}  // namespace app::autoplay
