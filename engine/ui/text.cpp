/*
 * Registers Text's members by name and gives each alignment its name.
 */
#include "engine/ui/text.h"

namespace engine {

const char* textAlignmentName(TextAlignment a) {
  // Indexed by the enum's value, so the order must match TextAlignment: MiddleCenter is 4. A new
  // alignment needs its name at the same position.
  static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
  return names[static_cast<int>(a)];
}

const ClassInfo& Text::staticClassInfo() {
  static const auto info = describeClass<Text, Graphic>("Text", [](auto& c) {
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.getter("alignment",
             [](const Text& self) { return std::string(textAlignmentName(self.alignment)); });
    c.op("SetText", &Text::SetText);
  });
  return info;
}

}  // namespace engine
