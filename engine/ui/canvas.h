// Root of a widget tree: its rectangle is the whole screen (size from the InputSystem, 1920x1080
// without one). Widgets draw and take clicks only under an enabled canvas. With a reference
// resolution, canvas units scale with the screen (matchWidthOrHeight 0 follows the width, 1 the
// height); without one a canvas unit is a pixel.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas : public Component {
  COMMANDO_CLASS(Canvas)
 public:
  float referenceWidth = 0.f;
  float referenceHeight = 0.f;
  float matchWidthOrHeight = 0.f;

  float scaleFactor() const;
  static Rect screenRect();

 private:
  // The last scale and what it was worked out from: widgets ask for it many times a frame.
  struct ScaleMemo {
    int screenWidth = -1;
    int screenHeight = -1;
    uint32_t referenceWidth = 0, referenceHeight = 0, match = 0;  // bits of the fields
    float scale = 1.f;
  };
  mutable ScaleMemo scaleMemo_;
};

}  // namespace engine
