// Shared scene for the widget tests: an engine with input and UI, a canvas on a 1920x1080 screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace uitest {

using namespace engine;

// A listener target with operations bound by name.
class Counter : public Component {
  COMMANDO_CLASS(Counter)
 public:
  int hits = 0;
  int lastInt = 0;
  float lastFloat = -1.f;
  int floats = 0;
  void Hit() { ++hits; }
  void TakeInt(int v) { lastInt = v; }
  void TakeFloat(float v) {
    lastFloat = v;
    ++floats;
  }
};

inline const ClassInfo& Counter::staticClassInfo() {
  static const auto info = describeClass<Counter, Component>("Counter", [](auto& c) {
    c.op("Hit", &Counter::Hit);
    c.op("TakeInt", &Counter::TakeInt);
    c.op("TakeFloat", &Counter::TakeFloat);
    c.field("hits", &Counter::hits);
  });
  return info;
}

struct UiFixture : ::testing::Test {
  Engine e;
  InputSystem& in = e.addSystem<InputSystem>();
  UiSystem& ui = e.addSystem<UiSystem>();
  GameObject canvas;

  UiFixture() {
    e.makeCurrent();
    canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>();
  }

  GameObject widget(const std::string& name, GameObject parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject o = e.createObject(name, parent);
    o.addComponent<RectTransform>()->setAnchored(anchor, pos, size);
    return o;
  }
  // A 200x80 button with a background image, centred at the anchor.
  Button* button(const std::string& name, GameObject parent, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject o = widget(name, parent, anchor, {0, 0}, {200, 80});
    o.addComponent<Image>();
    return o.addComponent<Button>();
  }
  GameObject fullScreenPanel(const std::string& name, GameObject parent) {
    GameObject o = e.createObject(name, parent);
    o.addComponent<RectTransform>()->stretch();
    o.addComponent<Image>();
    return o;
  }
  // A real pointer click over two frames.
  void pointerClick(Vec2 at) {
    in.setPointer(at.x, at.y, true);
    e.runFrame();
    in.setPointer(at.x, at.y, false);
    e.runFrame();
  }
  static Vec2 centreOf(const Component* c) { return screenRectOf(c->gameObject()).center(); }
};

}  // namespace uitest
