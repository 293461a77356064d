/*
 * Walks the scene and turns each drawable component into a self-contained item, with its
 * rectangle, final colour and text layout already worked out in pixels. The order of the walk is
 * the drawing order, and an object with several graphics adds one item for each.
 */
#include "engine/ui/draw_list.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// A Button's own image shows whether it is held or switched off.
WidgetState stateOf(GameObject o, const UiSystem* ui) {
  auto* button = o.getComponent<Button>();
  if (!button || !button->enabled()) return WidgetState::None;
  if (!button->isInteractable()) return WidgetState::Disabled;
  // Without a UiSystem nothing can be held, so an interactable button shows as Normal.
  return ui && ui->isHeld(*button) ? WidgetState::Pressed : WidgetState::Normal;
}

}  // namespace

std::vector<UiDrawItem> buildDrawList(const Engine& engine) {
  std::vector<UiDrawItem> out;
  const UiSystem* ui = engine.system<UiSystem>();
  engine.forEachObject(
      [&](GameObject o) {
        Canvas* canvas = rootCanvasOf(o);
        if (!canvas || !canvas->enabled()) return true;
        for (Component* c : o.components()) {
          if (c->isDestroyed() || !c->enabled()) continue;
          auto* g = dynamic_cast<Graphic*>(c);
          if (!g) continue;
          UiDrawItem item;
          item.object = o;
          item.rect = screenRectOf(o);
          item.color = g->color;
          // Replaces the copied alpha instead of multiplying it, because effectiveAlpha already
          // includes the colour's own.
          item.color.a = g->effectiveAlpha();
          if (auto* img = dynamic_cast<Image*>(g)) {
            item.kind = UiDrawItem::Kind::Image;
            item.picture = img->shownPicture();
            item.filled = img->filled;
            item.fillAmount = img->fillAmount();
            item.state = stateOf(o, ui);
          } else if (auto* txt = dynamic_cast<Text*>(g)) {
            item.kind = UiDrawItem::Kind::Text;
            item.text = txt->text;
            // A font size of 20 at a scale of 1.5 gives 30 pixels. It must be set before the
            // layout below, which breaks lines at this size against a width in pixels.
            item.fontPixels = static_cast<float>(txt->fontSize) * canvas->scaleFactor();
            item.alignment = txt->alignment;
            item.block =
                layoutText(txt->text, item.fontPixels, item.rect.width, txt->wrap, Font::ui());
          } else {
            // Other kinds of Graphic have no item kind and are left out of the list.
            continue;
          }
          out.push_back(std::move(item));
        }
        return true;
      },
      false);
  return out;
}

}  // namespace engine
