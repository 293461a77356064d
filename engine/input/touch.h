// One finger on the screen as game code sees it in a frame. Positions are pixels from the
// top-left corner of the screen, y down.
#pragma once

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

const char* touchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = -1;  // lowest free id when the finger went down; reused after it ends
  TouchPhase phase = TouchPhase::Ended;
  Vec2 position{0.f};
  Vec2 deltaPosition{0.f};   // since the previous frame; zero in the frame it began
  bool fromPointer = false;  // a mouse button standing in for a finger
};

}  // namespace engine
