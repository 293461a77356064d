/*
 * Turns an SDL key code into the engine's name for it, by arithmetic for letters, digits and
 * function keys and by a table for the rest.
 */
#include "render/sdl_key_names.h"

#include <SDL.h>

namespace render {

std::string engineKeyName(int sdlKeycode) {
  // SDL gives these keys their ASCII codes, so the code itself is the one-letter name, in lower
  // case.
  if ((sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) ||
      (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9))
    return std::string(1, static_cast<char>(sdlKeycode));
  // F1 to F12 have consecutive codes: F5 is 4 past F1, giving "f5".
  if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12)
    return std::string("f").append(std::to_string(sdlKeycode - SDLK_F1 + 1));
  switch (sdlKeycode) {
    case SDLK_SPACE:
      return "space";
    case SDLK_ESCAPE:
      return "escape";
    case SDLK_RETURN:
      return "return";
    case SDLK_TAB:
      return "tab";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_LSHIFT:
      return "left shift";
    case SDLK_RSHIFT:
      return "right shift";
    case SDLK_LCTRL:
      return "left ctrl";
    case SDLK_RCTRL:
      return "right ctrl";
    case SDLK_LALT:
      return "left alt";
    case SDLK_RALT:
      return "right alt";
    // Keypad Enter ends up here too, as its code differs from SDLK_RETURN.
    default:
      return {};
  }
}

}  // namespace render
