/*
 * Builds canvas widgets out of engine components, with `widget` as the common base: it creates a
 * child object and anchors its rect. Labels, buttons and the stick add their components on top of
 * it, while full-screen panels, button captions and slider fills stretch over their parent
 * instead. Decorative parts of the stick and slider are taken out of click handling, so input goes
 * to the control that owns them.
 */
#include "game/scenes/widget_builder.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "kits/touch/stick_knob.h"
#include "kits/touch/virtual_joystick.h"

namespace game::ui {

engine::GameObject widget(const std::string& name, engine::GameObject parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject o = engine::createObject(name, parent);
  o.addComponent<engine::RectTransform>()->setAnchored(anchor, position, size);
  return o;
}

engine::Text* label(const std::string& name, engine::GameObject parent, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const std::string& text,
                    int fontSize) {
  auto* t = widget(name, parent, anchor, position, size).addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = engine::TextAlignment::MiddleCenter;
  return t;
}

// The click goes on the outer object, which holds the Image and the Button, and the caption is a
// child stretched over it. The Button is returned so that callers can add listeners of their own
// or reach its object.
engine::Button* button(const std::string& name, engine::GameObject parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                       engine::GameObject target, const std::string& operation) {
  engine::GameObject o = widget(name, parent, anchor, position, size);
  o.addComponent<engine::Image>()->color = {0.15f, 0.2f, 0.15f, 0.9f};
  auto* b = o.addComponent<engine::Button>();
  // Without a target the button starts with no listener, and the caller wires it, as the story
  // intro does for Quit.
  if (target.valid()) b->onClick.addPersistentListener({target, "", operation, std::nullopt});
  engine::GameObject text = engine::createObject("Text", o);
  text.addComponent<engine::RectTransform>()->stretch();
  auto* t = text.addComponent<engine::Text>();
  t->text = caption;
  t->fontSize = 36;
  t->alignment = engine::TextAlignment::MiddleCenter;
  return b;
}

// Builds the touch zone first, then the two pictures that StickKnob is given as `base` and `knob`.
// The 300-unit pictures are centred in the 460-unit zone, which leaves 80 units of grip on each
// side.
kits::VirtualJoystick* thumbStick(engine::GameObject parent) {
  // Where a resting left thumb lies on a phone held sideways; the zone is larger than the ring
  // so that a thumb landing a little off still grabs the stick.
  engine::GameObject stick = widget("MoveJoystick", parent, {0.f, 1.f}, {30, -30}, {460, 460});
  auto* joystick = stick.addComponent<kits::VirtualJoystick>();
  // Half of the 300-unit base picture, so the stick's radius agrees with the drawn ring; change
  // both together.
  joystick->radius = 150.f;
  auto* look = stick.addComponent<kits::StickKnob>();
  // The base is made before the knob so that the knob is drawn over it.
  for (const char* part : {"Base", "Knob"}) {
    engine::GameObject o = widget(part, stick, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto* img = o.addComponent<engine::Image>();
    img->picture = part == std::string("Base") ? "joystick_base" : "joystick_knob";
    // Touches must reach the zone that holds the joystick, not the pictures on it.
    img->raycastTarget = false;
    (part == std::string("Base") ? look->base : look->knob) = o;
  }
  return joystick;
}

// Expects a slider already on its object and adds the two children that show its value. Calling it
// twice would add a second pair and leave the first without a slider to move it.
void sliderLook(engine::Slider& slider) {
  engine::GameObject o = slider.gameObject();
  engine::GameObject fill = engine::createObject("Fill", o);
  auto* rt = fill.addComponent<engine::RectTransform>();
  rt->stretch();
  auto* fillImage = fill.addComponent<engine::Image>();
  fillImage->color = {0.85f, 0.65f, 0.2f, 1.f};
  fillImage->raycastTarget = false;
  slider.fillRect = fill;
  engine::GameObject handle = widget("Handle", o, {0.f, 0.5f}, {0, 0}, {60, 60});
  // Centres the handle on the point the slider gives it, so it straddles the end of the fill.
  handle.requireComponent<engine::RectTransform>().pivot = {0.5f, 0.5f};
  auto* handleImage = handle.addComponent<engine::Image>();
  handleImage->picture = "slider_handle";
  handleImage->raycastTarget = false;
  slider.handleRect = handle;
  // This has to follow the fillRect and handleRect assignments, or there would be nothing to
  // place; listeners are not told, since the value itself has not changed.
  slider.setValueWithoutNotify(slider.value());  // places both at the current value
}

engine::GameObject fullScreenPanel(const std::string& name, engine::GameObject parent,
                                   engine::Color background) {
  engine::GameObject o = engine::createObject(name, parent);
  o.addComponent<engine::RectTransform>()->stretch();
  auto* img = o.addComponent<engine::Image>();
  img->color = background;
  // Taking clicks keeps them from the widgets beneath, even where the background is transparent.
  img->raycastTarget = true;
  return o;
}

}  // namespace game::ui
