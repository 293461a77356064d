#include "game/scenes/widget_builder.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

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

engine::Button* button(const std::string& name, engine::GameObject parent, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                       engine::GameObject target, const std::string& operation) {
  engine::GameObject o = widget(name, parent, anchor, position, size);
  o.addComponent<engine::Image>()->color = {0.15f, 0.2f, 0.15f, 0.9f};
  auto* b = o.addComponent<engine::Button>();
  if (target.valid()) b->onClick.addPersistentListener({target, "", operation, std::nullopt});
  engine::GameObject text = engine::createObject("Text", o);
  text.addComponent<engine::RectTransform>()->stretch();
  auto* t = text.addComponent<engine::Text>();
  t->text = caption;
  t->fontSize = 36;
  t->alignment = engine::TextAlignment::MiddleCenter;
  return b;
}

engine::GameObject fullScreenPanel(const std::string& name, engine::GameObject parent,
                                   engine::Color background) {
  engine::GameObject o = engine::createObject(name, parent);
  o.addComponent<engine::RectTransform>()->stretch();
  auto* img = o.addComponent<engine::Image>();
  img->color = background;
  img->raycastTarget = true;
  return o;
}

}  // namespace game::ui
