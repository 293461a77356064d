// The engine's key names ("a", "space", "escape", "left", "left shift") for SDL key codes.
#pragma once

#include <string>

namespace render {

// Empty for keys the game has no name for.
std::string engineKeyName(int sdlKeycode);

}  // namespace render
