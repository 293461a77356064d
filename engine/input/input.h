// Game-code access to the current engine's InputSystem. Every accessor reads neutral values
// (no touches, nothing held, 0 axes, a 1920x1080 screen) when there is no engine or no
// InputSystem. Positions are screen pixels from the top-left, y down.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine {

class InputSystem;

struct Input {
  static InputSystem* system();
  static int touchCount();
  static Touch touch(int i);
  static int screenWidth();
  static int screenHeight();
  static float getAxis(std::string_view name);
  static Vec2 mousePosition();
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static bool getKey(std::string_view name);
  static bool getKeyDown(std::string_view name);
  static bool getKeyUp(std::string_view name);
};

}  // namespace engine
