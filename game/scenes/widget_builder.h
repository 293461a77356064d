// Small helpers for scene builders that lay out widgets under a canvas. Positions and sizes are
// canvas units from the anchor (fractions of the parent rect from its top-left).
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace kits {
class VirtualJoystick;
}

namespace game::ui {

engine::GameObject widget(const std::string& name, engine::GameObject parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size);
engine::Text* label(const std::string& name, engine::GameObject parent, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, const std::string& text,
                    int fontSize);
// A button with a caption; when `target` is valid its click calls `operation` there by name.
engine::Button* button(const std::string& name, engine::GameObject parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                       engine::GameObject target = {}, const std::string& operation = {});
// The movement stick in the bottom-left thumb zone, with its base ring and knob.
kits::VirtualJoystick* thumbStick(engine::GameObject parent);
// Gives a slider a fill from its left end to the value and a round handle at the value.
void sliderLook(engine::Slider& slider);
// A rect filling its parent with a background that takes every click on it.
engine::GameObject fullScreenPanel(const std::string& name, engine::GameObject parent,
                                   engine::Color background);

}  // namespace game::ui
