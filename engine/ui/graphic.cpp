/*
 * Supplies the colour and pointer settings shared by drawn widgets. The drawing alpha is worked
 * out anew on each call, so a change to a group above shows at once.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"

namespace engine {

const ClassInfo& Graphic::staticClassInfo() {
  static const auto info = describeClass<Graphic, Component>("Graphic", [](auto& c) {
    c.field("color", &Graphic::color);
    c.field("raycastTarget", &Graphic::raycastTarget);
    c.getter("effectiveAlpha", [](const Graphic& self) { return self.effectiveAlpha(); });
  });
  return info;
}

float Graphic::effectiveAlpha() const {
  return color.a * groupStateOf(gameObject()).alpha;
}

}  // namespace engine
