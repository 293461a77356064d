// Base of widgets that draw something (Text, Image): a colour and whether it takes pointer hits.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/color.h"

namespace engine {

class Graphic : public Component {
  COMMANDO_CLASS(Graphic)
 public:
  Color color = kWhite;
  bool raycastTarget = true;

  // Colour alpha times the alpha of the canvas groups above, for drawing.
  float effectiveAlpha() const;
};

}  // namespace engine
