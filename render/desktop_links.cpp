#include "render/desktop_links.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/platform_bridge.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace render {

namespace {

// The share sheet's calls, as the game makes them: the text rides on the intent's extra, the
// activity's start shares it.
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivity = "android.app.Activity";

void openInBrowser(std::string_view url) {
  if (!isWebAddress(url)) {
    engine::log("not opened in the browser (not a web address): " + std::string(url));
    return;
  }
  if (SDL_OpenURL(std::string(url).c_str()) != 0)
    engine::logOnce("render.openUrl", std::string("cannot open a browser: ") + SDL_GetError());
}

void showNote(const std::string& text) {
  engine::Engine& e = engine::Engine::current();
  if (engine::GameObject old = e.find("ShareNote")) e.destroy(old);
  engine::Engine::BuildBatch batch(e);
  engine::GameObject note = e.createObject("ShareNote");
  // Over the scene's widgets, and still there if a scene changes under it.
  e.dontDestroyOnLoad(note);
  auto* canvas = note.addComponent<engine::Canvas>();
  canvas->referenceWidth = 1920.f;
  canvas->referenceHeight = 1080.f;
  canvas->matchWidthOrHeight = 0.5f;
  engine::GameObject box = e.createObject("Box", note);
  // In the gap above the menu's row of links.
  box.addComponent<engine::RectTransform>()->setAnchored({0.5f, 1.f}, {0.f, -270.f}, {900, 80});
  auto* shade = box.addComponent<engine::Image>();
  shade->color = {0.05f, 0.05f, 0.05f, 0.85f};
  shade->raycastTarget = false;
  engine::GameObject label = e.createObject("Text", box);
  label.addComponent<engine::RectTransform>()->setAnchored({0.5f, 0.5f}, {0.f, 0.f}, {860, 70});
  auto* t = label.addComponent<engine::Text>();
  t->text = text;
  t->fontSize = 36;
  t->alignment = engine::TextAlignment::MiddleCenter;
  e.destroy(note, kNoteSeconds);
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
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

void installDesktopLinks(engine::Engine& e) {
  auto* device = e.system<engine::DeviceService>();
  if (!device) device = &e.addSystem<engine::DeviceService>();
  device->setUrlHandler(&openInBrowser);
  auto* bridge = e.system<engine::PlatformBridge>();
  if (!bridge) bridge = &e.addSystem<engine::PlatformBridge>();
  auto text = std::make_shared<std::string>();
  bridge->setClassHandler(kIntent, [text](std::string_view, std::string_view method,
                                          const std::vector<std::string>& args) {
    if (method == "setAction") text->clear();
    if (method == "putExtra" && args.size() == 2 && args[0] == "EXTRA_TEXT") *text = args[1];
  });
  bridge->setClassHandler(kActivity, [text](std::string_view, std::string_view method,
                                            const std::vector<std::string>&) {
    if (method != "startActivity" || text->empty()) return;
    if (SDL_SetClipboardText(text->c_str()) != 0) {
      engine::logOnce("render.clipboard", std::string("no clipboard: ") + SDL_GetError());
      return;
    }
    showNote(kShareNote);
  });
}

}  // namespace render
