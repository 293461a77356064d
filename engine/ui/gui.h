// Game-code access to the current engine's immediate GUI (that of its UiSystem), for onGUI().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rect.h"

namespace engine {

// Without a UiSystem everything is ignored and buttons return false.
struct Gui {
  static void beginVertical();
  static void endVertical();
  static void beginHorizontal();
  static void endHorizontal();
  static void beginArea(Rect area);
  static void endArea();
  static void space(float pixels);
  static void label(std::string_view text);
  static bool button(std::string_view caption);
  // Queues a press for the next pass; true when the last pass laid out that caption.
  static bool pressNext(std::string caption);
  static std::vector<std::string> captions();
};

}  // namespace engine
