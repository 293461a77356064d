// The game's pictures, composed from shapes on ImGui's draw list instead of loaded from files:
// the story panels, the weapon icons, the lock, the sound and music switches, the level tile.
// Each picture fills its rect and is multiplied by the widget's colour, as a tinted image is.
#pragma once

#include <string>

#include "engine/ui/color.h"
#include "engine/ui/rect.h"

struct ImDrawList;

namespace render {

// False when the name is not one of the game's pictures (the caller draws a plain rectangle).
bool paintPicture(const std::string& name, const engine::Rect& r, const engine::Color& tint,
                  ImDrawList& list);

}  // namespace render
