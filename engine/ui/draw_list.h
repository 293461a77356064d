// What the window draws for the widgets, back to front (depth-first scene order), built fresh on
// each call: active, enabled Images and Texts under an enabled canvas. Values are copies, valid
// until the widgets change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Engine;

// How a button's or slider's background shows its state; None for other widgets.
enum class WidgetState { None, Normal, Pressed, Disabled };

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  GameObject object;
  Rect rect;    // screen pixels, y down
  Color color;  // alpha already times the canvas groups' alpha
  // Text
  std::string text;
  float fontPixels = 0.f;  // font size times the canvas scale
  TextAlignment alignment = TextAlignment::UpperLeft;
  TextBlock block;  // the text broken into the lines that show, measured with the UI font
  // Image
  std::string picture;  // the override when set; empty for a plain rectangle
  bool filled = false;
  float fillAmount = 1.f;
  WidgetState state = WidgetState::None;
};

std::vector<UiDrawItem> buildDrawList(const Engine& engine);

}  // namespace engine
