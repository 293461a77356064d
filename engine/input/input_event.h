// One feed of the input system, as the window (or a replay) makes it between frames. The input a
// frame reads follows from these and the frame's step alone, so a recording of them is a
// recording of the player's input. Plain data: the replay file reader needs nothing else.
#pragma once

#include <string>

namespace engine {

struct InputEvent {
  enum class Kind {
    BeginTouch,       // x, y, down (a mouse button stands in for the finger)
    MoveTouch,        // id (-1: the latest finger still down), x, y
    EndTouch,         // id (-1 as above)
    PointerPosition,  // x, y
    PointerMotion,    // x, y: motion of a captured pointer
    PointerCapture,   // down: captured or let go
    PointerButton,    // id (button), down
    Key,              // name, down
    Axis,             // name, x (the value)
    ClearAxis,        // name
    ScreenSize,       // width, height
  };
  Kind kind = Kind::PointerPosition;
  int id = -1;
  float x = 0.f, y = 0.f;
  bool down = false;
  std::string name{};
  int width = 0, height = 0;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace engine
