// A panel whose delayed call and bindings misspell its own operations.
#include "game/menus/panel.h"

const engine::ClassInfo& Panel::staticClassInfo() {
  static const auto info = engine::describeClass<Panel, engine::Component>("Panel", [](auto& c) {
    c.op("Delayads", &Panel::Delayads);
    c.op("Close", &Panel::Close);
  });
  return info;
}

void Panel::open() {
  invoke("Delayads", 2.f);
  invoke("Delayad", 2.f);
}

void Panel::Delayads() {
  engine::sendMessage(engine::find("Main Camera"), "ShowAdd", engine::Arg(true));
}

void Panel::Close() {}
