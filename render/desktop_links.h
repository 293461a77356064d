// The desktop's stand-ins for a phone's outside links and share sheet in a windowed run: an
// address the game opens goes to the system browser (SDL_OpenURL; only http and https addresses,
// so nothing else ever reaches the desktop's opener), and the share sheet's text goes to the
// clipboard, with a short note on screen (the object "ShareNote", for kNoteSeconds).
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace render {

inline constexpr float kNoteSeconds = 3.f;
inline constexpr const char* kShareNote = "Copied to the clipboard: paste it to share";

// Installs the handlers on the engine's device service and platform bridge (adding them when
// missing). Call once, after the game is installed.
void installDesktopLinks(engine::Engine& e);

// An absolute http or https address with a host and no spaces or control characters.
bool isWebAddress(std::string_view url);

}  // namespace render
