#include "engine/ui/draw_list.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace engine {

std::vector<UiDrawItem> buildDrawList(const Engine& engine) {
  std::vector<UiDrawItem> out;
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
          item.color.a = g->effectiveAlpha();
          if (auto* img = dynamic_cast<Image*>(g)) {
            item.kind = UiDrawItem::Kind::Image;
            item.picture = img->shownPicture();
            item.filled = img->filled;
            item.fillAmount = img->fillAmount();
          } else if (auto* txt = dynamic_cast<Text*>(g)) {
            item.kind = UiDrawItem::Kind::Text;
            item.text = txt->text;
            item.fontPixels = static_cast<float>(txt->fontSize) * canvas->scaleFactor();
            item.alignment = txt->alignment;
          } else {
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
