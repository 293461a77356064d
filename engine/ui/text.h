// A line or block of text. Font size is in canvas units; texts let clicks through unless
// raycastTarget is set. The text wraps between words to its rect's width (or, with wrap off,
// keeps one line per paragraph) and is clipped to the rect when drawn.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

const char* textAlignmentName(TextAlignment a);

class Text : public Graphic {
  COMMANDO_CLASS(Text)
 public:
  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 14;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;

  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace engine
