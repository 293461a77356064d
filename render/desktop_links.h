// The desktop's stand-ins for a phone's outside links and share sheet in a windowed run: an
// address the game opens goes to the system browser (SDL_OpenURL; only http and https addresses,
// so nothing else ever reaches the desktop's opener), and the share sheet's text goes to the
// clipboard, with a short note on screen for kNoteSeconds. The note is the desktop's own, like a
// phone's share sheet: drawn over the game by the window, never an object of the game's scene,
// so a run with the window and its headless replay hold the same objects and write the same trace.
#pragma once

#include <optional>
#include <string>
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

// The note on screen at `nowSeconds` (SDL's tick clock, in seconds), if one is showing.
std::optional<std::string> desktopNote(double nowSeconds);
// Seconds on the clock desktopNote reads.
double desktopNoteClock();

}  // namespace render
