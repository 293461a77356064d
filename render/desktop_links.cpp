/*
 * Connects the game's outgoing links and share calls to SDL's browser and clipboard functions.
 * installDesktopLinks registers callbacks on two engine services; they run later, when the game
 * opens an address or makes the share calls. A successful share leaves its message in one
 * process-wide note, which the window polls through desktopNote using the time from
 * desktopNoteClock.
 */
#include "render/desktop_links.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/platform_bridge.h"

namespace render {

namespace {

// The share sheet's calls, as the game makes them: the text rides on the intent's extra, the
// activity's start shares it.
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";

// Window-only events go to the terminal, not the trace: a headless replay of this run has none.
void openInBrowser(std::string_view url) {
  if (!isWebAddress(url)) {
    std::fprintf(stderr, "commando: not opened in the browser (not a web address): %.*s\n",
                 static_cast<int>(url.size()), url.data());
    return;
  }
  // A failure to open is reported once per process; later ones are silent.
  static bool told = false;
  if (SDL_OpenURL(std::string(url).c_str()) != 0 && !told) {
    told = true;
    std::fprintf(stderr, "commando: cannot open a browser: %s\n", SDL_GetError());
  }
}

// `until` is a time on desktopNoteClock, not a duration.
struct Note {
  std::string text;
  double until = 0;
};

// One window a process, so one note.
Note& note() {
  static Note n;
  return n;
}

}  // namespace

bool isWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  // The cast matters where char is signed: bytes from 0x80 up would count as negative and be
  // refused as control characters.
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

double desktopNoteClock() {
  return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

// The note ends exactly at `until`. Its text is not erased then, only no longer returned, until
// the next share replaces it.
std::optional<std::string> desktopNote(double nowSeconds) {
  if (note().text.empty() || nowSeconds >= note().until) return std::nullopt;
  return note().text;
}

void installDesktopLinks(engine::Engine& e) {
  auto* device = e.system<engine::DeviceService>();
  if (!device) device = &e.addSystem<engine::DeviceService>();
  device->setUrlHandler(&openInBrowser);
  auto* bridge = e.system<engine::PlatformBridge>();
  if (!bridge) bridge = &e.addSystem<engine::PlatformBridge>();
  // Shared by both handlers, which outlive this call, so the string is owned jointly by them.
  auto text = std::make_shared<std::string>();
  bridge->setClassHandler(kIntent, [text](std::string_view, std::string_view method,
                                          const std::vector<std::string>& args) {
    // A new intent drops the text of the one before, so the calls must come as setAction,
    // putExtra, startActivity. An activity started without text leaves the clipboard alone.
    if (method == "setAction") text->clear();
    if (method == "putExtra" && args.size() == 2 && args[0] == "EXTRA_TEXT") *text = args[1];
  });
  bridge->setClassHandler(kActivity, [text](std::string_view, std::string_view method,
                                            const std::vector<std::string>&) {
    if (method != "startActivity" || text->empty()) return;
    if (SDL_SetClipboardText(text->c_str()) != 0) {
      std::fprintf(stderr, "commando: no clipboard: %s\n", SDL_GetError());
      return;
    }
    // Set only once the clipboard has taken the text. A share at 10 seconds shows until 13, and
    // another one meanwhile starts the time again.
    note() = Note{kShareNote, desktopNoteClock() + kNoteSeconds};
  });
}

}  // namespace render
